/*
 * Builds one TDefineForm per test over an engine state whose suit names run clubs to spades,
 * default options, a colour scheme taken from those options and a FakeUserPort that records
 * messages, tones and answers. open() shows the form for a seat, records every close reason it is
 * given, and waits until the window is exposed and active so that keys typed next reach it.
 * typeKey sends each key to whatever widget has the focus, as a user's key would go.
 */
#pragma once
// A hand-definition dialog over its own seats, options and a recording port.

#include "controls/display_context.h"
#include "dialogs/define_card_view.h"
#include "dialogs/define_form.h"
#include "dialogs/define_pattern_view.h"
#include "dialogs/pattern_pages.h"
#include "engine/engine_state.h"
#include "settings/color_schemes.h"
#include "settings/program_options.h"
#include "support/fake_user_port.h"
#include "support/time_limit.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace rq::test {

class DefineFormFixture : public ::testing::Test {
protected:
    TEngineState engine;
    FakeUserPort port;
    TProgramOptions options;
    TSchemeColors colors;
    TDisplayContext display{&engine};
    std::unique_ptr<TDefineForm> form;
    std::vector<int> reasons; // what the close callback was told

    DefineFormFixture() {
        engine.SuitNames = {"Clubs", "Diamonds", "Hearts", "Spades"};
        SetSchemeColors(options.ColorNumber, colors);
        form = std::make_unique<TDefineForm>(
            TDefineEnvironment{engine, port, options, colors, &display, {}});
    }

    // Seats are indexed by the seat constants cast to size_t.
    TSeat& seat(int s) { return engine.DefinedSeats[static_cast<std::size_t>(s)]; }

    void open(int s) {
        // ShowForSeat refuses while the form is already open, which fails the test here.
        ASSERT_TRUE(form->ShowForSeat(s, [this](int reason) { reasons.push_back(reason); }));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), test::kWaitLimitMs));
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), test::kWaitLimitMs));
    }

    // A key typed by the user: it goes to the widget with the focus.
    void typeKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        // Falls back to the form itself when no widget has the focus.
        QTest::keyClick(target ? target : form.get(), static_cast<Qt::Key>(key), modifiers);
    }

    template <typename T> T* child(const QString& name) const {
        T* widget = form->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
};

} // namespace rq::test
