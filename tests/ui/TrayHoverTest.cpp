// The info window shown and hidden by the pointer resting on the tray icon and leaving it,
// driven through the tray component's pointer events on a stand-in for the tray's icon widget.
#include "ShellFixture.h"

#include "app/TrayHover.h"

#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>

namespace {

const QPoint kIconPosition(700, 590);
const QPoint kFarAway(600, 400); // away from the icon and from the window
// The hover timers' interval in these tests, in place of the application's 1000 ms.
constexpr int kTick = 200;

class TrayHover : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        CreateForm();
        form_->TrayIcon->WatchHoverWidget(&icon_);
        form_->Hover().SetIntervals(kTick, kTick);
        QCursor::setPos(kFarAway);
    }

    void PointerMovesOverIcon() {
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(kIconPosition), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&icon_, &move);
    }
    void PointerLeavesIcon() {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&icon_, &leave);
    }
    void ShowByHover() {
        PointerMovesOverIcon();
        ASSERT_TRUE(WaitUntil([this] { return form_->isVisible(); }, 3000));
    }

    QWidget icon_;
};

TEST_F(TrayHover, WindowComesUpOnlyAfterThePointerRestsAnInterval) {
    for (int move = 0; move < 8; ++move) {
        PointerMovesOverIcon();
        RunEvents(kTick / 4);
        ASSERT_FALSE(form_->isVisible()) << "shown while the pointer kept moving";
    }
    EXPECT_TRUE(WaitUntil([this] { return form_->isVisible(); }, 2500));
}

TEST_F(TrayHover, EnteringCountsAsAMove) {
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(kIconPosition));
    QCoreApplication::sendEvent(&icon_, &enter);
    EXPECT_TRUE(WaitUntil([this] { return form_->isVisible(); }, 3000));
}

TEST_F(TrayHover, OpeningTheMenuKeepsTheWindowDown) {
    PointerMovesOverIcon();
    form_->TrayMenu->popup(kIconPosition);
    RunEvents(kTick * 8 / 5);
    EXPECT_FALSE(form_->isVisible());
    form_->TrayMenu->hide();
}

TEST_F(TrayHover, WindowStaysUnderThePointerAndGoesAtTheNextTickAfterIt) {
    ShowByHover();
    PointerLeavesIcon();
    QCursor::setPos(form_->geometry().center());
    RunEvents(kTick * 5 / 2);
    ASSERT_TRUE(form_->isVisible()) << "hidden while the pointer was on it";
    QCursor::setPos(kFarAway);
    EXPECT_TRUE(WaitUntil([this] { return !form_->isVisible(); }, 2500));
}

TEST_F(TrayHover, LeavingTheIconHidesTheWindowWithinAnInterval) {
    ShowByHover();
    PointerLeavesIcon();
    EXPECT_TRUE(WaitUntil([this] { return !form_->isVisible(); }, 2500));
    RunEvents(kTick * 6 / 5);
    EXPECT_FALSE(form_->isVisible()) << "shown again without a new move";
}

TEST_F(TrayHover, PressOnTheWindowHidesItAtOnce) {
    ShowByHover();
    auto* label = form_->findChild<QLabel*>(QStringLiteral("TempLabel"));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &press);
    EXPECT_FALSE(form_->isVisible());
    EXPECT_TRUE(form_->TrayIcon->EnterExitEvent());
}

// Trays that report no pointer (StatusNotifierItem): the component reports a click instead.
using TrayClick = ShellTest;

TEST_F(TrayClick, ClickShowsTheWindowAndActivatingAnotherHidesIt) {
    TMainForm& form = CreateForm();
    ASSERT_FALSE(form.TrayIcon->ReportsHover());
    emit form.TrayIcon->Click();
    ASSERT_TRUE(WaitUntil([&] { return form.isActiveWindow(); }, 2000));
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    EXPECT_TRUE(WaitUntil([&] { return !form.isVisible(); }, 2000));
}

// A panel that takes the focus on a press: the window goes on losing it, and the click on the
// icon that follows belongs to that press; a later click shows the window again.
TEST_F(TrayClick, ClickRightAfterLosingTheFocusKeepsTheWindowHidden) {
    TMainForm& form = CreateForm();
    emit form.TrayIcon->Click();
    ASSERT_TRUE(WaitUntil([&] { return form.isActiveWindow(); }, 2000));
    QWidget panel;
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return !form.isVisible(); }, 2000));
    emit form.TrayIcon->Click();
    EXPECT_FALSE(form.isVisible());
    RunEvents(600);
    emit form.TrayIcon->Click();
    EXPECT_TRUE(form.isVisible());
}

TEST_F(TrayClick, EscapeHidesTheWindow) {
    TMainForm& form = CreateForm();
    emit form.TrayIcon->Click();
    ASSERT_TRUE(WaitUntil([&] { return form.isActiveWindow(); }, 2000));
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "the pointer kept after hiding";
}

TEST_F(TrayClick, SecondClickOnTheIconHidesTheWindow) {
    TMainForm& form = CreateForm();
    emit form.TrayIcon->Click();
    ASSERT_TRUE(form.isVisible());
    emit form.TrayIcon->Click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "the pointer kept after hiding";
    emit form.TrayIcon->Click();
    EXPECT_TRUE(form.isVisible());
}

// A press on a window that takes no activation (the bare desktop, a panel) reaches the info
// window through its pointer grab.
TEST_F(TrayClick, PressAnywhereElseHidesTheWindow) {
    TMainForm& form = CreateForm();
    QWidget panel(nullptr, Qt::Tool | Qt::WindowDoesNotAcceptFocus);
    panel.setGeometry(0, 760, 1280, 40);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    emit form.TrayIcon->Click();
    ASSERT_TRUE(form.isVisible());
    EXPECT_EQ(QWidget::mouseGrabber(), &form);
    QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, {}, QPoint(300, 20));
    EXPECT_TRUE(WaitUntil([&] { return !form.isVisible(); }, 2000));
}

TEST_F(TrayHover, WindowIsTheDesignedOne) {
    MenuFontScope arial(QStringLiteral("Arial"));
    ShowByHover();
    EXPECT_EQ(form_->windowTitle(), "Breezel");
    EXPECT_EQ(form_->size(), QSize(192, 131));
    EXPECT_TRUE(form_->windowFlags().testFlags(Qt::Tool | Qt::FramelessWindowHint |
                                               Qt::WindowStaysOnTopHint));
    EXPECT_NEAR(form_->windowOpacity(), 210.0 / 255.0, 0.01);
    EXPECT_EQ(LabelText("TempLabel"), QString::fromUtf8("Температура:"));
    EXPECT_EQ(LabelText("UpdateLabel"), QString::fromUtf8("Обновлено:"));
    const auto* value = form_->findChild<QLabel*>(QStringLiteral("TempValLabel"));
    EXPECT_EQ(value->pos(), QPoint(86, 24));
    EXPECT_TRUE(value->font().bold());
    EXPECT_EQ(value->palette().color(QPalette::WindowText), QColor(Qt::blue));
    const auto* panel = form_->findChild<QLabel*>(QStringLiteral("ErrorPanel"));
    EXPECT_EQ(panel->geometry(), QRect(2, 2, 188, 127)); // status 11 shown at start
    EXPECT_EQ(panel->font().family(), QApplication::font("QMenu").family());
}

} // namespace
