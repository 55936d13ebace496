#pragma once

#include <QPointer>
#include <QWidget>

namespace quillmere {

// The application object: runs the main dialog as the program's only window
// and ends the program when it closes. Exactly one exists, constructed during
// static initialisation.
class CSettlementApp
{
public:
    CSettlementApp();
    virtual ~CSettlementApp();

    CSettlementApp(const CSettlementApp &) = delete;
    CSettlementApp &operator=(const CSettlementApp &) = delete;

    // Runs the main dialog until the user closes it; returns false, since no
    // message loop of the application's own follows.
    virtual bool InitInstance();

    // The Help command: no help file ships, so it says so.
    void OnHelp();

    // Owner of the program's message boxes and target of the Help command.
    QWidget *mainWindow() const { return m_pMainWnd; }

private:
    QPointer<QWidget> m_pMainWnd;
};

// The framework's entry point: brings up the toolkit without handing it the
// command line, then runs app.InitInstance(). Returns the exit status.
int runApplication(CSettlementApp &app, int argc, char *argv[]);

} // namespace quillmere
