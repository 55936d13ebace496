#pragma once

#include "templatedialog.h"

namespace quillmere {

// The About box: the icon, the program's name and version, and the maker's
// notice. OK, Enter, Escape and the close box close it.
class CAboutDlg : public TemplateDialog
{
    Q_OBJECT

public:
    // The owner is the main window, over which the box is centred.
    explicit CAboutDlg(QWidget *pOwner);
    ~CAboutDlg() override;
};

} // namespace quillmere
