#include "storage/committed_work.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_core.h"
#include "storage/sqlite_error.h"
#include "storage/sqlite_savepoint.h"
#include "storage/sqlite_statement.h"
#include "storage/sqlite_whole_work.h"
#include "storage/storage_test_support.h"
#include "support/test_paths.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace rq {
namespace {

// SQLite's busy wait seen from outside: while a BusyWaitWatch lives, every
// connection opened goes through the system's own file layer with its sleeps
// counted, so that a test can act once a connection waits for a file.
class BusyWaitWatch {
public:
    BusyWaitWatch() {
        Layer& layer = layer_();
        layer.sleeps = 0;
        sqlite3_vfs_register(&layer.vfs, 1);
    }
    // The layer stays registered for connections still open on it.
    ~BusyWaitWatch() { sqlite3_vfs_register(layer_().system, 1); }
    BusyWaitWatch(const BusyWaitWatch&) = delete;
    BusyWaitWatch& operator=(const BusyWaitWatch&) = delete;

    static int Sleeps() { return layer_().sleeps; }

private:
    struct Layer {
        Layer() : vfs(*system) {
            vfs.pNext = nullptr;
            vfs.zName = "rq_busy_wait_watch";
            vfs.xSleep = &BusyWaitWatch::sleep;
        }
        sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
        sqlite3_vfs vfs;
        std::atomic<int> sleeps = 0;
    };
    static int sleep(sqlite3_vfs*, int microseconds) {
        Layer& layer = layer_();
        ++layer.sleeps;
        return layer.system->xSleep(layer.system, microseconds);
    }
    static Layer& layer_() {
        static Layer layer;
        return layer;
    }
};

class SqliteLayer : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<SqliteConnection>(dir / "layer.db3");
        db->execute("create table item (id integer primary key, name text, value real)");
        db->commit();
    }
    long long items() { return test::CountOf(*db, "select count(*) from item"); }
    void insert(const std::string& name) {
        SqliteStatement insert(*db, "insert into item (name) values (?1)");
        insert.bindText(1, name);
        insert.run();
    }

    test::TempDir dir;
    std::unique_ptr<SqliteConnection> db;
};

TEST_F(SqliteLayer, StatementsBeginTheTransactionAndCommitClosesOpenQueries) {
    insert("a");
    insert("b");
    EXPECT_TRUE(db->inTransaction());

    SqliteStatement reader(*db, "select name from item order by id");
    ASSERT_TRUE(reader.step());
    EXPECT_TRUE(reader.isOpen());
    db->commit();
    EXPECT_FALSE(db->inTransaction());
    EXPECT_THROW(reader.step(), std::logic_error); // closed by the commit, not restarted
    reader.reset();
    ASSERT_TRUE(reader.step()); // a new run begins a new (read) transaction
    EXPECT_EQ(reader.columnText(0), "a");
    EXPECT_TRUE(db->inTransaction());

    SqliteConnection other(db->DatabaseName());
    EXPECT_EQ(test::CountOf(other, "select count(*) from item"), 2);
}

TEST_F(SqliteLayer, RollbackUndoesAndALaterCommitIsNoError) {
    insert("gone");
    db->rollback();
    EXPECT_NO_THROW(db->commit());
    EXPECT_NO_THROW(db->rollback());
    EXPECT_EQ(items(), 0);
}

TEST_F(SqliteLayer, BoundTextsAreStoredAndFoundExactly) {
    const std::string names[] = {"it's",
                                 "say \"hi\"",
                                 "a,b c",
                                 "projectname",
                                 "",
                                 "x'); drop "
                                 "table item;--"};
    for (const auto& name : names)
        insert(name);
    SqliteStatement find(*db, "select count(*) from item where name = :name");
    for (const auto& name : names) {
        find.bindText(":name", name);
        ASSERT_TRUE(find.step());
        EXPECT_EQ(find.columnInt(0), 1) << name;
    }
    EXPECT_EQ(items(), 6);
}

TEST_F(SqliteLayer, TypedValuesRoundTrip) {
    SqliteStatement insert(*db, "insert into item (name, value) values (?1, ?2)");
    insert.bindNull(1);
    insert.bindDouble(2, 12.25);
    insert.run();
    insert.bindText(1, "flag");
    insert.bindBool(2, true);
    insert.run();
    SqliteStatement read(*db, "select name, value from item order by id");
    ASSERT_TRUE(read.step());
    EXPECT_TRUE(read.columnIsNull("NAME"));
    EXPECT_DOUBLE_EQ(read.columnDouble("value"), 12.25);
    ASSERT_TRUE(read.step());
    EXPECT_TRUE(read.columnBool(1));
    EXPECT_EQ(read.columnInt64(1), 1);
    EXPECT_FALSE(read.step());
    EXPECT_FALSE(read.step()); // stays finished
    EXPECT_THROW(read.columnText(0), std::logic_error);
    EXPECT_THROW(read.columnIndex("nothing"), std::logic_error);
    EXPECT_THROW(insert.bindText(":nothing", "x"), std::logic_error);
}

// A borrowed text is read by one run only: afterwards (or after a reset) the
// statement holds no binding that could point at a changed or freed text.
TEST_F(SqliteLayer, BorrowedTextsAreBoundForOneRun) {
    SqliteStatement insert(*db, "insert into item (name, value) values (?1, ?2)");
    std::string name = "first";
    insert.bindBorrowedText(1, name);
    insert.bindDouble(2, 1.5);
    const std::int64_t first = insert.runInsert();
    name = "changed after the run";
    EXPECT_EQ(insert.runInsert(), first + 1);
    insert.bindBorrowedText(1, name);
    insert.reset();
    insert.run();

    SqliteStatement read(*db, "select id, name, value from item order by id");
    ASSERT_TRUE(read.step());
    EXPECT_EQ(read.columnInt64(0), first);
    EXPECT_EQ(read.columnText(1), "first");
    EXPECT_DOUBLE_EQ(read.columnDouble(2), 1.5);
    for (int row = 0; row < 2; ++row) {
        ASSERT_TRUE(read.step());
        EXPECT_TRUE(read.columnIsNull(1));
        EXPECT_TRUE(read.columnIsNull(2));
    }
    EXPECT_FALSE(read.step());
}

TEST_F(SqliteLayer, SavepointUndoesOnlyItsOwnWork) {
    insert("before");
    {
        SqliteSavepoint outer(*db);
        EXPECT_FALSE(outer.beganTransaction());
        insert("outer");
        {
            SqliteSavepoint inner(*db);
            insert("inner");
        } // not released: back to the inner savepoint
        outer.release();
    }
    EXPECT_TRUE(db->inTransaction());
    db->commit();
    EXPECT_EQ(items(), 2);
    EXPECT_EQ(test::CountOf(*db, "select count(*) from item where name = 'inner'"), 0);

    db->commit();
    {
        SqliteSavepoint first(*db); // begins the transaction, so failure ends it
        EXPECT_TRUE(first.beganTransaction());
        insert("lost");
    }
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(items(), 2);
}

TEST_F(SqliteLayer, SavepointOutlivedByACommitDoesNothing) {
    {
        SqliteSavepoint savepoint(*db);
        insert("kept");
        db->commit();
    }
    EXPECT_EQ(items(), 1);
}

// Operations that each commit become one transaction: nothing of them is
// seen by another connection before the whole is committed, and a failure
// of any keeps none of them. Nested, the outermost commits.
TEST_F(SqliteLayer, WholeWorkCommitsItsOperationsAsOne) {
    SqliteConnection other(db->DatabaseName());
    const auto seenElsewhere = [&] {
        return test::CountCommitted(other, "select count(*) from item");
    };
    {
        SqliteWholeWork whole(*db);
        CommitWork(*db, [&] { insert("first"); });
        {
            SqliteWholeWork inner(*db);
            insert("second");
            db->commit();
            inner.Commit();
        }
        EXPECT_TRUE(db->inTransaction());
        EXPECT_EQ(seenElsewhere(), 0);
        whole.Commit();
    }
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(seenElsewhere(), 2);

    // The second operation fails: the first one's work goes too.
    EXPECT_THROW(
        {
            SqliteWholeWork whole(*db);
            CommitWork(*db, [&] { insert("third"); });
            CommitWork(*db, [&] {
                insert("fourth");
                db->execute("insert into nowhere values (1)");
            });
            whole.Commit();
        },
        SqliteError);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(seenElsewhere(), 2);
}

// Work pending on the connection before a whole begins (a save the user
// asked for before a command) is made permanent first: the whole failing
// afterwards, at an operation or at its commit, takes none of it back.
TEST_F(SqliteLayer, WholeWorkNeverTakesBackWorkDoneBeforeIt) {
    insert("saved before");
    EXPECT_THROW(
        {
            SqliteWholeWork whole(*db);
            CommitWork(*db, [&] { insert("the command's"); });
            CommitWork(*db, [&] { db->execute("insert into nowhere values (1)"); });
            whole.Commit();
        },
        SqliteError);
    EXPECT_FALSE(db->inTransaction());
    SqliteConnection other(db->DatabaseName());
    EXPECT_EQ(test::CountCommitted(other, "select count(*) from item"), 1);
}

// A whole that only read ends the transaction it began: a read left open
// would hold the file against another connection's writes, and later work
// would join it. A read open before it stays its reader's, part-way
// through its rows, unless the whole wrote.
TEST_F(SqliteLayer, WholeWorkEndsTheTransactionItBegan) {
    insert("a");
    insert("b");
    db->commit();
    {
        SqliteWholeWork whole(*db);
        EXPECT_EQ(items(), 2);
        whole.Commit();
    }
    EXPECT_FALSE(db->inTransaction());
    SqliteConnection other(db->DatabaseName());
    other.setBusyTimeout(std::chrono::milliseconds(0));
    EXPECT_NO_THROW(
        CommitWork(other, [&] { other.execute("insert into item (name) values ('c')"); }));

    SqliteStatement reader(*db, "select name from item order by id");
    ASSERT_TRUE(reader.step());
    {
        SqliteWholeWork whole(*db);
        EXPECT_EQ(items(), 3);
        whole.Commit();
    }
    ASSERT_TRUE(reader.step());
    EXPECT_EQ(reader.columnText(0), "b");
    {
        SqliteWholeWork whole(*db);
        insert("d");
        whole.Commit();
    }
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(test::CountCommitted(other, "select count(*) from item"), 4);
}

// Work that goes on after a failed operation rolled the transaction back
// would be half the whole: it is refused.
TEST_F(SqliteLayer, WholeWorkRefusesWorkThatWentOnAfterARollback) {
    SqliteWholeWork whole(*db);
    insert("lost");
    try {
        CommitWork(*db, [&] { db->execute("insert into nowhere values (1)"); });
    } catch (const SqliteError&) {
        // Swallowed where it should not be.
    }
    insert("half");
    EXPECT_THROW(whole.Commit(), std::logic_error);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(items(), 0);
}

TEST_F(SqliteLayer, ClosedConnectionReopensAndStatementsPrepareAgain) {
    SqliteStatement count(*db, "select count(*) from item");
    ASSERT_TRUE(count.step());
    insert("x");
    db->close(); // rolls back
    EXPECT_FALSE(db->isOpen());
    count.reset();
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.columnInt(0), 0);
    EXPECT_TRUE(db->isOpen());
}

TEST_F(SqliteLayer, StatementsDieWithTheirConnection) {
    SqliteStatement count(*db, "select count(*) from item");
    db.reset();
    EXPECT_THROW(count.step(), std::logic_error);
}

TEST_F(SqliteLayer, ErrorsCarrySqliteCodeAndLeaveTheStatementUsable) {
    db->execute("create unique index item_name on item (name)");
    insert("once");
    try {
        insert("once");
        FAIL() << "duplicate accepted";
    } catch (const SqliteError& error) {
        EXPECT_EQ(error.code(), 19); // SQLITE_CONSTRAINT
        EXPECT_FALSE(error.isDamage());
    }
    EXPECT_THROW(db->execute("select nothing from nowhere"), SqliteError);
    EXPECT_NO_THROW(insert("twice"));
}

// A file another connection holds for a moment is waited for, not reported:
// every connection waits for it up to kBusyTimeout. The other connection lets
// go only once the write sleeps in its wait, so a write that did not wait
// fails here.
TEST_F(SqliteLayer, AFileHeldForAMomentIsWaitedFor) {
    EXPECT_EQ(test::CountOf(*db, "PRAGMA busy_timeout"), kBusyTimeout.count());
    BusyWaitWatch watch;
    db->close(); // opened again through the watch, with the wait it is given
    // On a busy machine the moment may stretch (the commit waits for the
    // disk): here the wait lasts as long as a test waits for a state.
    db->setBusyTimeout(test::kWaitLimit);
    SqliteConnection other(dir / "layer.db3");
    other.execute("insert into item (name) values ('other')");
    std::atomic<bool> writeEnded = false;
    std::thread release([&other, &writeEnded] {
        const auto giveUp = std::chrono::steady_clock::now() + test::kWaitLimit;
        while (BusyWaitWatch::Sleeps() == 0 && !writeEnded &&
               std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        other.commit();
    });
    try {
        insert("mine");
        db->commit();
    } catch (const SqliteError& error) {
        ADD_FAILURE() << "the write did not wait for the file: " << error.what();
    }
    writeEnded = true;
    release.join();
    EXPECT_GT(BusyWaitWatch::Sleeps(), 0);
    EXPECT_EQ(items(), 2);
    db->commit();

    // Held for longer than the connection waits: SQLITE_BUSY, with its file.
    other.execute("insert into item (name) values ('again')");
    db->setBusyTimeout(std::chrono::milliseconds(20));
    try {
        insert("mine");
        FAIL() << "wrote past another connection's lock";
    } catch (const SqliteError& error) {
        EXPECT_TRUE(error.isBusy());
        EXPECT_EQ(error.file(), dir / "layer.db3");
    }
    db->rollback();
    other.rollback();
}

// A full disk is told apart from other failures by the error itself.
TEST_F(SqliteLayer, ErrorsCarryTheirFile) {
    db->execute("PRAGMA max_page_count = 2");
    try {
        for (int i = 0; i < 1000; ++i)
            insert(std::string(200, 'x'));
        FAIL() << "the page limit was not reached";
    } catch (const SqliteError& error) {
        EXPECT_EQ(error.code(), 13); // SQLITE_FULL
        EXPECT_EQ(error.file(), dir / "layer.db3");
    }
    db->rollback();
}

TEST_F(SqliteLayer, DoubleQuotedWordsAreNoStringLiterals) {
    EXPECT_THROW(db->execute("select * from item where name = \"abc\""), SqliteError);
    EXPECT_THROW(db->execute("create table other (x text default (\"abc\"))"), SqliteError);
}

TEST_F(SqliteLayer, VacuumNeedsAutocommit) {
    insert("x");
    EXPECT_THROW(db->executeWithoutTransaction("VACUUM"), std::logic_error);
    db->commit();
    EXPECT_NO_THROW(db->executeWithoutTransaction("VACUUM"));
}

} // namespace
} // namespace rq
