#include "aboutdlg.h"

#include "resource.h"

#include <QPushButton>

namespace quillmere {

namespace {

constexpr Qt::WindowFlags kAboutFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                        Qt::MSWindowsFixedSizeDialogHint;

} // namespace

CAboutDlg::CAboutDlg(QWidget *pOwner)
    : TemplateDialog(kAboutTemplate, pOwner, kAboutFlags)
{
    connect(static_cast<QPushButton *>(GetDlgItem(res::ID_OK)), &QPushButton::clicked, this,
            &CAboutDlg::OnOK);
}

CAboutDlg::~CAboutDlg() = default;

} // namespace quillmere
