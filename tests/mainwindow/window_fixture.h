#pragma once
// The main window started on a home folder of its own, its messages and
// questions going to a fake.

#include "analysis/practice_state.h"
#include "mainwindow/main_window.h"
#include "storage/sqlite_statement.h"
#include "support/fake_user_port.h"
#include "support/test_paths.h"
#include "support/time_limit.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rq::test {

// Points HOME and the XDG folders into a test folder for its lifetime.
class HomeFolder {
public:
    explicit HomeFolder(const std::filesystem::path& home) {
        set("HOME", home);
        set("XDG_DATA_HOME", home / "data");
        set("XDG_CONFIG_HOME", home / "config");
    }
    ~HomeFolder() {
        for (const auto& [name, value] : saved_)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

private:
    void set(const std::string& name, const std::filesystem::path& value) {
        const char* old = std::getenv(name.c_str());
        saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        setenv(name.c_str(), value.c_str(), 1);
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

class WindowFixture : public ::testing::Test {
protected:
    ~WindowFixture() override {
        if (window) window->FormDestroy();
    }

    std::filesystem::path appFolder() const { return dir / "data" / "Rodizi Quillon"; }
    std::filesystem::path configFolder() const { return dir / "config" / "Rodizi Quillon"; }
    std::filesystem::path optionsFile() const {
        return configFolder() / "Rodizi Quillon Options.ini";
    }
    void writeOptions(const std::string& text) {
        std::filesystem::create_directories(configFolder());
        std::ofstream(optionsFile()) << text;
    }

    // FormCreate, show, and the rest of the start-up once the event loop runs.
    // Messages and questions go to `port` unless realMessageBoxes is set.
    void start(TMainSetup setup = {}) {
        if (!realMessageBoxes) setup.Dialogs = &port;
        window = std::make_unique<TMain>(setup);
        ASSERT_TRUE(window->FormCreate());
        window->show();
        for (QDeadlineTimer limit(test::kWaitLimit); !window->StartedUp() && !limit.hasExpired();)
            QCoreApplication::processEvents();
        ASSERT_TRUE(window->StartedUp());
    }

    TAppContext& context() { return window->Context(); }

    // The Bidding Decisions tab, clicked.
    void biddingDecisionsMode() {
        QTabBar* tabs = window->MainTab;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    }
    // One column of the open project's boards, in board order.
    std::vector<std::string> boardColumn(const std::string& name) {
        SqliteConnection& db = *context().Storage.DBConnection;
        SqliteStatement select(db, "select " + name +
                                       " from board where projectid = ?1 order by sequenceid");
        select.bindInt(1, context().Storage.ProjectBoards->GetProjectId());
        std::vector<std::string> values;
        while (select.step())
            values.push_back(select.columnText(0));
        db.commit();
        return values;
    }
    // An action of the window by its name.
    QAction* item(const char* name) {
        auto* action = window->findChild<QAction*>(name);
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    // Runs `handle` on the modal dialog of type T once it shows; closes it
    // afterwards unless `handle` did. True when it showed.
    template <typename T> bool withModal(QAction* trigger, std::function<void(T&)> handle) {
        return withModal<T>([trigger] { trigger->trigger(); }, handle);
    }
    template <typename T>
    bool withModal(const std::function<void()>& trigger, std::function<void(T&)> handle) {
        bool shown = false;
        auto* timer = new QTimer(window.get());
        QObject::connect(timer, &QTimer::timeout, timer, [&shown, timer, handle] {
            auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            timer->stop();
            timer->deleteLater();
            shown = true;
            handle(*dialog);
            if (dialog->isVisible()) dialog->reject();
        });
        timer->start(10);
        trigger();
        if (!shown) {
            timer->stop();
            timer->deleteLater();
        }
        return shown;
    }
    // Edit deal on the Practice tab's board: North and South trade their
    // hands, then OK.
    void editDealSwappingNorthAndSouth() {
        QTest::mouseClick(window->PracticeButtons[paEditDeal], Qt::LeftButton);
        for (int suit = club; suit <= spade; ++suit) {
            QLineEdit* north = window->PracticeEdits[North][suit];
            QLineEdit* south = window->PracticeEdits[South][suit];
            const QString text = north->text();
            north->setText(south->text());
            south->setText(text);
        }
        QTest::mouseClick(window->pdOKBtn, Qt::LeftButton);
    }
    // A picture of the window for the documentation, when asked for.
    void screenshot(const char* name) {
        if (const char* folder = std::getenv("RQ_SCREENSHOT_DIR"))
            window->grab().save(QString(folder) + "/" + name);
    }

    TempDir dir;
    HomeFolder home{dir.path()};
    FakeUserPort port;
    bool realMessageBoxes = false;
    std::unique_ptr<TMain> window;
};

} // namespace rq::test
