/*
 * Checks how the options dialog's state maps onto stored options. It covers the panel each tree
 * node shows, how language list items map to language codes, and how StoreOptionChoices writes a
 * TOptionChoices into TProgramOptions and TEngineState. The choices are built from the current
 * options by OptionChoicesOf, edited, and stored with a callback that says whether a folder
 * exists; here the callback looks names up in a fixed set. A store is all or nothing: a refused
 * folder or maximum leaves every option as it was. RememberFolder records the folder of a chosen
 * file for each kind of file.
 */
#include "engine/engine_state.h"
#include "settings/option_choices.h"
#include "settings/program_options.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace rq {
namespace {

TEST(OptionChoices, TreeNodesShowTheirPanels) {
    // General and its Colors; Settings; Database and its application
    // database; Backups.
    const int panels[] = {1, 1, 2, 4, 4, 5};
    for (int node = 0; node < OptionNodeCount; ++node)
        EXPECT_EQ(OptionPanelOfNode(node), panels[node]) << node;
    // A node outside the tree shows panel 0.
    EXPECT_EQ(OptionPanelOfNode(-1), 0);
    EXPECT_TRUE(IsOptionGroupNode(3));
    EXPECT_FALSE(IsOptionGroupNode(4));
}

TEST(OptionChoices, LanguageItemsAndCodes) {
    EXPECT_EQ(LanguageItemOfCode(9), 1);  // Dutch
    EXPECT_EQ(LanguageItemOfCode(19), 7); // "your language"
    EXPECT_EQ(LanguageItemOfCode(1), 0);  // Danish has no item
    // Items 0 to 7 each map to a code that maps back to the same item.
    for (int item = 0; item < 8; ++item)
        EXPECT_EQ(LanguageItemOfCode(LanguageCodeOfItem(item)), item);
    EXPECT_TRUE(LanguageItemOffered(1));
    EXPECT_FALSE(LanguageItemOffered(2));
}

class StoringChoices : public ::testing::Test {
protected:
    // The folders in use differ from the saved ones on purpose, so each test can see which of the
    // two a store replaces.
    void SetUp() override {
        engine.DocumentsFolder = "/docs";
        engine.DialogFolder = "/in";
        engine.DatabasesFolder = "/dbs";
        options.SavedOutputFolder = "/last/out";
        options.SavedInputFolder = "/last/in";
        options.SavedBackupFolder = "/last/dbs";
        choices = OptionChoicesOf(options, engine);
    }
    std::optional<TOptionRefusal> store() {
        // Only names in the set count as existing folders. "/new/in/" is listed with its trailing
        // slash, exactly as the test types it.
        return StoreOptionChoices(choices, options, engine, [this](const std::string& folder) {
            return folders.count(folder) > 0;
        });
    }

    TProgramOptions options;
    TEngineState engine;
    TOptionChoices choices;
    std::set<std::string> folders = {"/docs", "/in", "/dbs", "/new/out", "/new/in/"};
};

TEST_F(StoringChoices, FoldersThatExistReplaceTheirOptions) {
    EXPECT_EQ(choices.OutputFolder, "/docs");
    choices.OutputFolder = "/new/out";
    // The trailing slash is gone in what is stored: DialogFolder becomes "/new/in".
    choices.InputFolder = "/new/in/";
    choices.TipOfTheDay = false;
    choices.BackupFrequency = 2;
    // A leading blank is accepted: " 7" stores a rotation of 7.
    choices.MaxBackups = " 7";
    EXPECT_EQ(store(), std::nullopt);
    EXPECT_EQ(engine.DocumentsFolder, "/new/out");
    EXPECT_EQ(engine.DialogFolder, "/new/in");
    EXPECT_EQ(engine.DatabasesFolder, "/dbs");
    // The file dialogs start in the folders in force again.
    EXPECT_EQ(options.SavedOutputFolder, "/new/out");
    EXPECT_EQ(options.SavedInputFolder, "/new/in");
    EXPECT_EQ(options.SavedBackupFolder, "/dbs");
    EXPECT_FALSE(options.TipOfTheDay);
    EXPECT_EQ(options.BackupFrequency, 2);
    EXPECT_EQ(options.BackupRotate, 7);
}

TEST_F(StoringChoices, AFolderThatDoesNotExistIsRefusedByNameAndStoresNothing) {
    // Each row names, by member pointer, the folder field to spoil, what is typed there, and the
    // refusal expected. The refusal names the entry, the panel that shows it and the message. An
    // empty folder gets its own message.
    const struct {
        std::string TOptionChoices::*folder;
        const char* typed;
        TOptionEntry entry;
        int panel;
        const char* message;
    } cases[] = {
        {&TOptionChoices::OutputFolder, "/gone", TOptionEntry::OutputFolder, SettingsPanel,
         "Output folder: the folder \"/gone\" does not exist."},
        {&TOptionChoices::InputFolder, "", TOptionEntry::InputFolder, SettingsPanel,
         "Input folder: choose a folder."},
        {&TOptionChoices::BackupFolder, "/typed/but/missing", TOptionEntry::BackupFolder,
         BackupsPanel, "Backup folder: the folder \"/typed/but/missing\" does not exist."},
    };
    // A copy of the choices as first shown, restored at the start of each round so only one field
    // is wrong at a time.
    const TOptionChoices shown = choices;
    for (const auto& c : cases) {
        choices = shown;
        choices.TipOfTheDay = false;
        choices.*c.folder = c.typed;
        const auto refusal = store();
        ASSERT_TRUE(refusal.has_value()) << c.typed;
        EXPECT_EQ(refusal->Entry, c.entry);
        EXPECT_EQ(refusal->Panel, c.panel);
        EXPECT_EQ(refusal->Message, c.message);
        // TipOfTheDay was switched off in the choices, so its still being true shows that nothing
        // was stored.
        EXPECT_TRUE(options.TipOfTheDay);
        EXPECT_EQ(engine.DocumentsFolder, "/docs");
        EXPECT_EQ(engine.DatabasesFolder, "/dbs");
        EXPECT_EQ(options.SavedBackupFolder, "/last/dbs");
    }
}

TEST_F(StoringChoices, AMaximumThatIsNoNumberStoresNothing) {
    choices.TipOfTheDay = false;
    choices.OutputFolder = "/new/out";
    // Zero is refused along with empty text, a leading letter and a fraction, while a valid output
    // folder in the same choices is not stored either.
    for (const char* typed : {"", "0", "x3", "2.5"}) {
        choices.MaxBackups = typed;
        const auto refusal = store();
        ASSERT_TRUE(refusal.has_value()) << typed;
        EXPECT_EQ(refusal->Entry, TOptionEntry::MaxBackups) << typed;
        EXPECT_EQ(refusal->Message, Tx(TextId::op_maxbackupsneeded));
        EXPECT_TRUE(options.TipOfTheDay);
        EXPECT_EQ(engine.DocumentsFolder, "/docs");
        EXPECT_EQ(options.SavedOutputFolder, "/last/out");
    }
}

TEST(RememberFolder, TheChosenFilesFolderBecomesTheStartOfItsKind) {
    TProgramOptions options;
    // The file name is dropped and its parent folder is kept, each under its own kind.
    RememberFolder(options, "/home/me/out/deals.pbn", TFolderKind::Output);
    RememberFolder(options, "/home/me/in/x.pbn", TFolderKind::Input);
    RememberFolder(options, "/srv/backups/q.db3", TFolderKind::Backup);
    EXPECT_EQ(options.SavedOutputFolder, "/home/me/out");
    EXPECT_EQ(options.SavedInputFolder, "/home/me/in");
    EXPECT_EQ(options.SavedBackupFolder, "/srv/backups");
    EXPECT_EQ(SavedFolder(options, TFolderKind::Input), "/home/me/in");
}

} // namespace
} // namespace rq
