// The yardsticks: an empty QDialog, and (with --with-text) the same dialog
// showing one label in the main dialog's font, started and probed alike.
#include "startupprobe.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>

#include <cstring>

int main(int argc, char *argv[])
{
    const bool bWithText = argc > 1 && std::strcmp(argv[1], "--with-text") == 0;
    int nQtArgc = 1;
    QApplication application(nQtArgc, argv);
    StartupProbe probe;
    QDialog dialog;
    dialog.resize(550, 431); // the main dialog's size at 96 dpi
    if (bWithText) {
        auto *pLabel = new QLabel(QStringLiteral("Generate Town"), &dialog);
        pLabel->setFont(QFont(QStringLiteral("Liberation Serif"), 8));
    }
    dialog.exec();
    return 0;
}
