// The accessibility interfaces themselves, in-process, so they are checked
// wherever the desktop suites run (under Wine on the Windows build, where UI
// Automation reads them, and under valgrind): a tree the readers can walk both
// ways, and radio buttons whose state and action follow the real buttons.
#include "aboutdlg.h"
#include "dialogtemplate.h"
#include "settlementdlg.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The two windows, initialised (the lists filled) but not shown.
std::unique_ptr<quillmere::TemplateDialog> makeDialog(bool about)
{
    std::unique_ptr<quillmere::TemplateDialog> dlg(
        about ? static_cast<quillmere::TemplateDialog *>(new quillmere::CAboutDlg(nullptr))
              : new quillmere::CSettlementDlg);
    dlg->InitDialog();
    return dlg;
}

QAccessibleInterface *interfaceOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Every node below root, each once, checking on the way that a child names
// its parent as its parent and its own index: what AT-SPI and UI Automation
// navigate by.
void walk(QAccessibleInterface *node, QList<QAccessibleInterface *> &seen)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        QVERIFY(child);
        QVERIFY2(!seen.contains(child), qPrintable(child->text(QAccessible::Name)));
        seen.append(child);
        QCOMPARE(child->parent(), node);
        QCOMPARE(node->indexOfChild(child), i);
        walk(child, seen);
        if (QTest::currentTestFailed())
            return;
    }
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void treeIsConsistent_data()
    {
        QTest::addColumn<bool>("about");
        QTest::newRow("main window") << false;
        QTest::newRow("About box") << true;
    }

    // Each control of the template once in the tree; each radio button under
    // the group box that holds it, labelled by it; the box labels them back.
    void treeIsConsistent()
    {
        QFETCH(bool, about);
        const auto dlg = makeDialog(about);
        QAccessibleInterface *root = interfaceOf(dlg.get());
        QCOMPARE(root->role(), QAccessible::Dialog);
        QList<QAccessibleInterface *> seen;
        walk(root, seen);
        if (QTest::currentTestFailed())
            return;

        for (const quillmere::ControlTemplate &control : dlg->dialogTemplate().controls) {
            auto *widget = dlg->findChild<QWidget *>(
                QString::fromUtf8(control.objectName.data(), control.objectName.size()));
            QVERIFY(widget);
            QAccessibleInterface *node = interfaceOf(widget);
            QVERIFY2(seen.contains(node), control.objectName.data());
            QWidget *frame = dlg->frameOf(widget);
            if (control.kind != quillmere::ControlKind::AutoRadioButton) {
                QVERIFY(!frame);
                QCOMPARE(node->parent(), root);
                continue;
            }
            QVERIFY2(frame, control.objectName.data());
            QCOMPARE(node->role(), QAccessible::RadioButton);
            QAccessibleInterface *frameNode = interfaceOf(frame);
            QCOMPARE(node->parent(), frameNode);
            const auto labels = node->relations(QAccessible::Label);
            QVERIFY(labels.contains({frameNode, QAccessible::Label}));
            const auto labelled = frameNode->relations(QAccessible::Labelled);
            QVERIFY(labelled.contains({node, QAccessible::Labelled}));
        }
    }

    // The checked state follows the buttons, however they were checked; the
    // reader's press is a click: reported, and it never unchecks the group.
    void radioStateAndPress()
    {
        const auto dlg = makeDialog(false);
        auto *random = dlg->findChild<QRadioButton *>(QStringLiteral("IDC_MIX_RANDOM"));
        auto *mixed = dlg->findChild<QRadioButton *>(QStringLiteral("IDC_MIX_MIXED"));
        QAccessibleInterface *randomNode = interfaceOf(random);
        QAccessibleInterface *mixedNode = interfaceOf(mixed);
        QVERIFY(randomNode->state().checkable);
        QVERIFY(randomNode->state().checked);
        QVERIFY(!mixedNode->state().checked);

        QSignalSpy clicks(mixed, &QAbstractButton::clicked);
        QAccessibleActionInterface *action = mixedNode->actionInterface();
        QVERIFY(action);
        QVERIFY(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
        action->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicks.size(), 1);
        QVERIFY(mixedNode->state().checked);
        QVERIFY(!randomNode->state().checked);

        action->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicks.size(), 2);
        QVERIFY(mixedNode->state().checked);

        mixed->setEnabled(false);
        QVERIFY(!action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
