#pragma once

// Shared by the desktop tests: open the main dialog without a modal loop, find
// its controls by object name, and run code once a modal window is up.
#include "messagebox.h"
#include "settlementdlg.h"

#include <quillmere/randomsource.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace fixture {

// The polls for a window look every kPollMs and give up after kWatchdogTicks
// of them: 30 seconds, enough for a run under valgrind.
inline constexpr int kPollMs = 10;
inline constexpr int kWatchdogTicks = 30'000 / kPollMs;

// True once the window is the active one and the focus has arrived in it:
// only then do keys sent to QApplication::focusWidget() reach the window.
inline bool hasFocusWithin(const QWidget *pWindow)
{
    const QWidget *pFocus = QApplication::focusWidget();
    return pWindow->isActiveWindow() && pFocus && pFocus->window() == pWindow;
}

inline std::unique_ptr<quillmere::CSettlementDlg> openDialog()
{
    quillmere::CMessageBox::reset();
    auto dlg = std::make_unique<quillmere::CSettlementDlg>();
    dlg->InitDialog();
    dlg->show();
    dlg->activateWindow();
    auto *pDlg = dlg.get();
    if (!QTest::qWaitForWindowActive(pDlg) ||
        !QTest::qWaitFor([pDlg] { return hasFocusWithin(pDlg); }))
        qWarning("main dialog did not become active with the focus in it");
    // Re-seeded after the dialog's own seeding, so profiles are predictable.
    quillmere::processRandomSource().srand(1);
    return dlg;
}

template <class T>
T *control(const QWidget *dlg, const char *name)
{
    T *p = dlg->findChild<T *>(QLatin1String(name));
    if (!p)
        qFatal("no control named %s", name);
    return p;
}

inline QStringList profileLines(const QWidget *dlg)
{
    return control<QPlainTextEdit>(dlg, "IDC_PROFILE")->toPlainText().split(QLatin1Char('\n'));
}

// Polls until a window of type T is the modal window (or popup) and, as keys
// go to the focus, active with the focus in it; then runs action on it. A
// watchdog closes whatever modal window is still up after kWatchdogTicks, so
// a window that never comes fails the test instead of hanging it; *pRan tells
// whether the action ran.
template <class T>
void whenUp(std::function<void(T *)> action, bool *pRan = nullptr)
{
    auto *pTimer = new QTimer;
    pTimer->setInterval(kPollMs);
    auto nTicks = std::make_shared<int>(0);
    if (pRan)
        *pRan = false;
    QObject::connect(pTimer, &QTimer::timeout, [pTimer, nTicks, action, pRan] {
        QWidget *pUp = QApplication::activePopupWidget();
        if (!pUp)
            pUp = QApplication::activeModalWidget();
        T *pWindow = qobject_cast<T *>(pUp);
        if (pWindow && pWindow->isVisible() &&
            (pUp == QApplication::activePopupWidget() || hasFocusWithin(pWindow))) {
            pTimer->stop();
            pTimer->deleteLater();
            if (pRan)
                *pRan = true;
            action(pWindow);
        } else if (++*nTicks > kWatchdogTicks) {
            pTimer->stop();
            pTimer->deleteLater();
            if (QWidget *pModal = QApplication::activeModalWidget())
                pModal->close();
        }
    });
    pTimer->start();
}

} // namespace fixture
