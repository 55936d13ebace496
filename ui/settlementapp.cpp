#include "settlementapp.h"

#include "messagebox.h"
#include "settlementdlg.h"

#include <QApplication>

namespace quillmere {

CSettlementApp::CSettlementApp() = default;

CSettlementApp::~CSettlementApp() = default;

bool CSettlementApp::InitInstance()
{
    // The platform's ActiveX containment has no counterpart here, and no
    // dialog hosts such a control.
    CSettlementDlg dlg;
    m_pMainWnd = &dlg;
    QObject::connect(&dlg, &CSettlementDlg::helpRequested, &dlg, [this] { OnHelp(); });
    dlg.DoModal();
    return false;
}

void CSettlementApp::OnHelp()
{
    CMessageBox::show(m_pMainWnd,
                      QObject::tr("Quillmere has no help file: choose a size, population, "
                                  "alignment, power center and racial mix, then press "
                                  "Generate Town."),
                      QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok);
}

int runApplication(CSettlementApp &app, int argc, char *argv[])
{
    // Only the program's name: options such as -style or -platform must
    // change nothing, and the name gives the message boxes their title.
    static char fallbackName[] = "quillmere";
    char *pProgramName = argc > 0 && argv[0] ? argv[0] : fallbackName;
    int nQtArgc = 1;
    char *qtArgv[] = {pProgramName, nullptr};
    QApplication application(nQtArgc, qtArgv);
#ifdef QUILLMERE_DESKTOP_ID
    QGuiApplication::setDesktopFileName(QStringLiteral(QUILLMERE_DESKTOP_ID));
#endif
    app.InitInstance();
    return 0;
}

} // namespace quillmere
