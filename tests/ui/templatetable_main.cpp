// Prints the dialog templates' rows as JSON, each with the place its control
// takes in the built window, so that a test outside the program (the
// accessibility tree read over AT-SPI) checks every control the table holds.
#include "aboutdlg.h"
#include "dialogtemplate.h"
#include "resource.h"
#include "settlementdlg.h"
#include "stringtable.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

using namespace quillmere;

const char *kindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::PushButton:
        return "PushButton";
    case ControlKind::DefPushButton:
        return "DefPushButton";
    case ControlKind::AutoRadioButton:
        return "AutoRadioButton";
    case ControlKind::GroupBox:
        return "GroupBox";
    case ControlKind::Edit:
        return "Edit";
    case ControlKind::DropList:
        return "DropList";
    case ControlKind::LeftText:
        return "LeftText";
    case ControlKind::IconImage:
        return "IconImage";
    }
    return "unknown";
}

QJsonObject describe(const TemplateDialog &dialog)
{
    const DialogTemplate &table = dialog.dialogTemplate();
    QJsonArray rows;
    for (const ControlTemplate &control : table.controls) {
        const QWidget *widget = dialog.findChild<QWidget *>(toQString(control.objectName));
        const QRect place = widget ? widget->geometry() : QRect();
        rows.append(QJsonObject{
            {"kind", kindName(control.kind)},
            {"id", control.id},
            {"text", toQString(control.text)},
            {"objectName", toQString(control.objectName)},
            {"buddyId", control.buddyId},
            {"accessibleName", toQString(control.accessibleName)},
            {"dialogUnits", QJsonArray{control.x, control.y, control.cx, control.cy}},
            {"pixels", QJsonArray{place.x(), place.y(), place.width(), place.height()}},
            {"group", (control.styles & style::Group) != 0},
            {"tabStop", (control.styles & style::TabStop) != 0},
            {"multiLine", (control.styles & style::MultiLine) != 0},
        });
    }
    return QJsonObject{{"caption", toQString(table.caption)}, {"controls", rows}};
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    CSettlementDlg settlement;
    settlement.InitDialog();
    CAboutDlg about(&settlement);
    about.InitDialog();
    const QJsonObject tables{{"settlement", describe(settlement)},
                             {"about", describe(about)},
                             {"aboutMenuEntry", toQString(loadString(res::IDS_ABOUTMENU))}};
    std::fputs(QJsonDocument(tables).toJson().constData(), stdout);
    return 0;
}
