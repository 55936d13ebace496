// The main dialog driven as a user would: keys, clicks and the quit question.
#include "dialogfixture.h"

#include "aboutdlg.h"
#include "resource.h"
#include "settlementapp.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <quillmere/ruletables.h>

#include <ctime>
#include <span>
#include <string_view>

using fixture::control;
using fixture::openDialog;
using fixture::profileLines;
using quillmere::CMessageBox;
using quillmere::CSettlementDlg;

namespace {

const QString kRefusal =
    QStringLiteral("Settlements must have at least 20 citizens to qualify as a town.");

// The first lines of the profile that a source seeded with 1 gives when every
// choice is left to chance.
const QStringList kSeededHead{QStringLiteral("Village"), QStringLiteral("Population: 868")};

const QStringList kSizeButtons{"IDC_SIZE_RANDOM",    "IDC_SIZE_THORP",     "IDC_SIZE_HAMLET",
                               "IDC_SIZE_VILLAGE",   "IDC_SIZE_SMALLTOWN", "IDC_SIZE_LARGETOWN",
                               "IDC_SIZE_SMALLCITY", "IDC_SIZE_LARGECITY", "IDC_SIZE_METROPOLIS"};
const QStringList kMixButtons{"IDC_MIX_RANDOM", "IDC_MIX_ISOLATED", "IDC_MIX_MIXED",
                              "IDC_MIX_INTEGRATED"};

// A list's names as the engine's table holds them, in the table's order.
QStringList namesOf(std::span<const std::string_view> names)
{
    QStringList list;
    for (const std::string_view name : names)
        list << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    return list;
}

QStringList itemsOf(const QComboBox *pList)
{
    QStringList items;
    for (int i = 0; i < pList->count(); ++i)
        items << pList->itemText(i);
    return items;
}

QString checkedName(const QWidget *dlg, const QStringList &names)
{
    QString checked;
    for (const QString &name : names)
        if (control<QRadioButton>(dlg, name.toLatin1().constData())->isChecked())
            checked += name;
    return checked;
}

void pressGenerate(const QWidget *dlg)
{
    QTest::mouseClick(control<QPushButton>(dlg, "IDC_GENERATE"), Qt::LeftButton);
}

// What a paste leaves in the box: the digits-only filter applies to typing.
void pastePopulation(const QWidget *dlg, const QString &text)
{
    auto *pBox = control<QLineEdit>(dlg, "IDC_POPULATION");
    pBox->selectAll();
    pBox->insert(text);
}

// The population box emptied and holding the focus, ready for typing.
QLineEdit *emptyFocusedPopulationBox(const QWidget *dlg)
{
    auto *pBox = control<QLineEdit>(dlg, "IDC_POPULATION");
    pBox->setFocus();
    pBox->clear();
    if (!QTest::qWaitFor([pBox] { return QApplication::focusWidget() == pBox; }))
        qWarning("the population box did not take the focus");
    return pBox;
}

} // namespace

class SettlementDlgTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { CMessageBox::reset(); }

    void stateAfterOpening();
    void windowIsFixedWithMinimizeOnly();
    void openingSeedsWithTheTimeInSeconds();
    void enterRightAfterOpeningGeneratesTheSeededProfile();

    void requestCarriesEachChoice_data();
    void requestCarriesEachChoice();
    void allFourChoicesTogether();
    void selectionSetByCodeIsNoChoice();
    void arrowKeysMoveTheCheckWithinAGroup_data();
    void arrowKeysMoveTheCheckWithinAGroup();

    void populationBox_data();
    void populationBox();
    void populationBoxTakesPastedText();
    void populationBoxTakesOnlyTypedDigits();
    void populationBoxRefusesLettersWithModifiers_data();
    void populationBoxRefusesLettersWithModifiers();
    void populationBoxKeepsItsCommandKeys();
    void typedOutputIsReplaced();

    void enterInEachPlace_data();
    void enterInEachPlace();
    void cancelEndsAtOnce_data();
    void cancelEndsAtOnce();
    void exitThenNo();
    void exitThenYes();
    void exitYesWithoutANumber_data();
    void exitYesWithoutANumber();

    void aboutBoxFromTheMenu_data();
    void aboutBoxFromTheMenu();
    void menuFromTheKeyboard_data();
    void menuFromTheKeyboard();
    void f1SaysThereIsNoHelpFile();

    void tabOrderFollowsTheTemplate();
    void everyControlIsNamedForScreenReaders();
};

void SettlementDlgTest::stateAfterOpening()
{
    const auto dlg = openDialog();
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Quillmere"));
    QCOMPARE(checkedName(dlg.get(), kSizeButtons), QStringLiteral("IDC_SIZE_RANDOM"));
    QCOMPARE(checkedName(dlg.get(), kMixButtons), QStringLiteral("IDC_MIX_RANDOM"));

    const auto *pAlignment = control<QComboBox>(dlg.get(), "IDC_ALIGNMENT");
    QCOMPARE(itemsOf(pAlignment), QStringList{"Random"} + namesOf(quillmere::kAlignmentNames));
    QCOMPARE(pAlignment->currentIndex(), 0);
    QVERIFY(!pAlignment->isEditable());
    const auto *pPowerCenter = control<QComboBox>(dlg.get(), "IDC_POWERCENTER");
    QCOMPARE(itemsOf(pPowerCenter), QStringList{"Random"} + namesOf(quillmere::kPowerCenterNames));
    QCOMPARE(pPowerCenter->currentIndex(), 0);

    const auto *pPopulation = control<QLineEdit>(dlg.get(), "IDC_POPULATION");
    QCOMPARE(pPopulation->text(), QStringLiteral("0"));
    QVERIFY(pPopulation->alignment() & Qt::AlignRight);
    const auto *pProfile = control<QPlainTextEdit>(dlg.get(), "IDC_PROFILE");
    QVERIFY(pProfile->toPlainText().isEmpty());
    QVERIFY(!pProfile->isReadOnly());
    QCOMPARE(pProfile->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    auto *pGenerate = control<QPushButton>(dlg.get(), "IDC_GENERATE");
    QCOMPARE(QApplication::focusWidget(), pGenerate);
    QVERIFY(pGenerate->isDefault());
    QVERIFY(!dlg->windowIcon().isNull());
}

void SettlementDlgTest::windowIsFixedWithMinimizeOnly()
{
    const auto dlg = openDialog();
    QCOMPARE(dlg->minimumSize(), dlg->maximumSize());
    QVERIFY(dlg->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(dlg->windowFlags() & Qt::WindowMaximizeButtonHint));
    // An application window of its own, not a dialog a window manager may
    // keep off the taskbar.
    QCOMPARE(dlg->windowType(), Qt::Window);
}

// Two runs opened within the same second roll the same profiles.
void SettlementDlgTest::openingSeedsWithTheTimeInSeconds()
{
    quillmere::processRandomSource().srand(1);
    CSettlementDlg dlg;
    const auto before = static_cast<std::uint32_t>(std::time(nullptr));
    dlg.InitDialog();
    const auto after = static_cast<std::uint32_t>(std::time(nullptr));
    const std::uint32_t seed = quillmere::processRandomSource().state();
    QVERIFY2(seed >= before && seed <= after, qPrintable(QString::number(seed)));
}

void SettlementDlgTest::enterRightAfterOpeningGeneratesTheSeededProfile()
{
    const auto dlg = openDialog();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // CR LF pairs become single line breaks: no blank line between the two.
    QCOMPARE(profileLines(dlg.get()).mid(0, 2), kSeededHead);
}

void SettlementDlgTest::requestCarriesEachChoice_data()
{
    QTest::addColumn<QString>("controlName");
    QTest::addColumn<int>("downPresses"); // for a list: how far to move its selection
    QTest::addColumn<QString>("expectedLine");

    const QStringList sizeNames{"Thorp",      "Hamlet",     "Village",    "Small Town",
                                "Large Town", "Small City", "Large City", "Metropolis"};
    for (int i = 0; i < sizeNames.size(); ++i)
        QTest::addRow("size %d", i + 1) << kSizeButtons[i + 1] << 0 << sizeNames[i];
    const QStringList mixNames{"Isolated;", "Mixed;", "Integrated;"};
    for (int i = 0; i < mixNames.size(); ++i)
        QTest::addRow("racial mix %d", i + 1) << kMixButtons[i + 1] << 0 << mixNames[i];
    const QStringList alignments = namesOf(quillmere::kAlignmentNames);
    for (int i = 0; i < alignments.size(); ++i)
        QTest::addRow("alignment %d", i + 1)
            << "IDC_ALIGNMENT" << i + 1 << QStringLiteral("Alignment: ") + alignments[i];
    const QStringList powerCenters = namesOf(quillmere::kPowerCenterNames);
    for (int i = 0; i < powerCenters.size(); ++i)
        QTest::addRow("power center %d", i + 1)
            << "IDC_POWERCENTER" << i + 1 << QStringLiteral("Power Center: ") + powerCenters[i];
}

// Each choice is made as a user makes it, and shows in the profile: the
// request carried its code.
void SettlementDlgTest::requestCarriesEachChoice()
{
    QFETCH(QString, controlName);
    QFETCH(int, downPresses);
    QFETCH(QString, expectedLine);

    const auto dlg = openDialog();
    QWidget *pControl = control<QWidget>(dlg.get(), controlName.toLatin1().constData());
    if (downPresses == 0) {
        QTest::mouseClick(pControl, Qt::LeftButton);
    } else {
        pControl->setFocus();
        for (int i = 0; i < downPresses; ++i)
            QTest::keyClick(pControl, Qt::Key_Down);
    }
    pressGenerate(dlg.get());

    const QStringList lines = profileLines(dlg.get());
    const bool bFound = std::any_of(lines.begin(), lines.end(), [&](const QString &line) {
        return line == expectedLine ||
               (expectedLine.endsWith(';') && line.startsWith(expectedLine));
    });
    QVERIFY2(bFound, qPrintable(lines.join(QLatin1Char('|'))));
}

void SettlementDlgTest::allFourChoicesTogether()
{
    const auto dlg = openDialog();
    QTest::mouseClick(control<QRadioButton>(dlg.get(), "IDC_SIZE_METROPOLIS"), Qt::LeftButton);
    QTest::mouseClick(control<QRadioButton>(dlg.get(), "IDC_MIX_INTEGRATED"), Qt::LeftButton);
    auto *pAlignment = control<QComboBox>(dlg.get(), "IDC_ALIGNMENT");
    QTest::keyClick(pAlignment, Qt::Key_End);
    auto *pPowerCenter = control<QComboBox>(dlg.get(), "IDC_POWERCENTER");
    QTest::keyClick(pPowerCenter, Qt::Key_End);
    pressGenerate(dlg.get());

    const QStringList lines = profileLines(dlg.get());
    QCOMPARE(lines.value(0), QStringLiteral("Metropolis"));
    // End picks each list's last entry: the table's last name.
    QCOMPARE(lines.value(2),
             QStringLiteral("Power Center: ") + namesOf(quillmere::kPowerCenterNames).last());
    QCOMPARE(lines.value(3),
             QStringLiteral("Alignment: ") + namesOf(quillmere::kAlignmentNames).last());
    QVERIFY(lines.value(5).startsWith(QStringLiteral("Integrated;")));

    // The choices persist: a second press repeats them with a new population.
    pressGenerate(dlg.get());
    QCOMPARE(profileLines(dlg.get()).value(0), QStringLiteral("Metropolis"));
    QCOMPARE(profileLines(dlg.get()).value(3), QStringLiteral("Alignment: Chaotic Evil"));
}

// Only a user's selection changes a choice; the lists' selection set from code
// (as at opening) leaves the choice where it was.
void SettlementDlgTest::selectionSetByCodeIsNoChoice()
{
    const auto dlg = openDialog();
    control<QComboBox>(dlg.get(), "IDC_ALIGNMENT")->setCurrentIndex(9);
    control<QComboBox>(dlg.get(), "IDC_POWERCENTER")->setCurrentIndex(4);
    pressGenerate(dlg.get());
    const QStringList lines = profileLines(dlg.get());
    QCOMPARE(lines.mid(0, 2), kSeededHead);
    QCOMPARE(lines.value(2), QStringLiteral("Power Center: Conventional"));
    QCOMPARE(lines.value(3), QStringLiteral("Alignment: Lawful Good"));
}

void SettlementDlgTest::arrowKeysMoveTheCheckWithinAGroup_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("firstLine"); // of the next profile, "" for any

    QTest::newRow("down") << "IDC_SIZE_RANDOM" << int(Qt::Key_Down) << "IDC_SIZE_THORP"
                          << "Thorp";
    QTest::newRow("right") << "IDC_SIZE_THORP" << int(Qt::Key_Right) << "IDC_SIZE_HAMLET"
                           << "Hamlet";
    QTest::newRow("up wraps to the last")
        << "IDC_SIZE_RANDOM" << int(Qt::Key_Up) << "IDC_SIZE_METROPOLIS"
        << "Metropolis";
    QTest::newRow("left") << "IDC_SIZE_VILLAGE" << int(Qt::Key_Left) << "IDC_SIZE_HAMLET"
                          << "Hamlet";
    QTest::newRow("down from the last wraps, skipping Exit")
        << "IDC_SIZE_METROPOLIS" << int(Qt::Key_Down) << "IDC_SIZE_RANDOM"
        << "";
    QTest::newRow("racial mix group")
        << "IDC_MIX_INTEGRATED" << int(Qt::Key_Down) << "IDC_MIX_RANDOM"
        << "";
    QTest::newRow("racial mix up") << "IDC_MIX_RANDOM" << int(Qt::Key_Up) << "IDC_MIX_INTEGRATED"
                                   << "";
}

void SettlementDlgTest::arrowKeysMoveTheCheckWithinAGroup()
{
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(QString, expected);
    QFETCH(QString, firstLine);

    const auto dlg = openDialog();
    auto *pStart = control<QRadioButton>(dlg.get(), start.toLatin1().constData());
    pStart->setFocus(); // reached by Tab: focus alone checks nothing
    QTest::keyClick(pStart, static_cast<Qt::Key>(key));

    auto *pExpected = control<QRadioButton>(dlg.get(), expected.toLatin1().constData());
    QCOMPARE(QApplication::focusWidget(), pExpected);
    QVERIFY(pExpected->isChecked());
    const QStringList &group = start.startsWith("IDC_SIZE") ? kSizeButtons : kMixButtons;
    QCOMPARE(checkedName(dlg.get(), group), expected);
    if (!firstLine.isEmpty()) { // the handler took the new choice
        pressGenerate(dlg.get());
        QCOMPARE(profileLines(dlg.get()).value(0), firstLine);
    }
}

void SettlementDlgTest::populationBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expectedHead");

    const QStringList refusal{kRefusal};
    QTest::newRow("999999 passes") << "999999" << QStringList{"Metropolis", "Population: 999,999"};
    QTest::newRow("1000000 is rolled") << "1000000" << kSeededHead;
    QTest::newRow("empty is rolled") << "" << kSeededHead;
    QTest::newRow("negative is refused") << "-5" << refusal;
    QTest::newRow("19 is refused") << "19" << refusal;
    QTest::newRow("20 passes") << "20" << QStringList{"Thorp", "Population: 20"};
    QTest::newRow("leading blank") << " 42" << QStringList{"Thorp", "Population: 42"};
    QTest::newRow("leading number of 12abc") << "12abc" << refusal;
    QTest::newRow("beyond 32 bits is rolled") << "2147483648" << kSeededHead;
    QTest::newRow("no number is rolled") << "abc" << kSeededHead;
    // Hostile pastes: each reads by the same rules and yields a profile or the refusal.
    QTest::newRow("plus sign is no number") << "+5" << kSeededHead;
    QTest::newRow("minus zero is rolled") << "-0" << kSeededHead;
    QTest::newRow("space and tab") << " \t42" << QStringList{"Thorp", "Population: 42"};
    QTest::newRow("2^32 is rolled") << "4294967296" << kSeededHead;
    QTest::newRow("twenty digits") << "99999999999999999999" << kSeededHead;
    QTest::newRow("full-width digits") << QStringLiteral("\uff14\uff12") << kSeededHead;
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0664\u0662") << kSeededHead;
    QTest::newRow("embedded NUL") << QString::fromUtf16(u"12\0"
                                                        u"345",
                                                        6)
                                  << refusal;
    QTest::newRow("100,000 digits") << QString(100000, u'7') << kSeededHead;
    QTest::newRow("100,000 characters") << QString(99998, u'x') + "42" << kSeededHead;
}

void SettlementDlgTest::populationBox()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expectedHead);

    const auto dlg = openDialog();
    pastePopulation(dlg.get(), text);
    pressGenerate(dlg.get());
    QCOMPARE(profileLines(dlg.get()).mid(0, expectedHead.size()), expectedHead);

    // Used once: the box shows 0 again and the next press rolls.
    auto *pBox = control<QLineEdit>(dlg.get(), "IDC_POPULATION");
    QCOMPARE(pBox->text(), QStringLiteral("0"));
    quillmere::processRandomSource().srand(1);
    pressGenerate(dlg.get());
    QCOMPARE(profileLines(dlg.get()).mid(0, 2), kSeededHead);
}

void SettlementDlgTest::populationBoxTakesPastedText()
{
    const auto dlg = openDialog();
    auto *pBox = control<QLineEdit>(dlg.get(), "IDC_POPULATION");
    pBox->setFocus();
    pBox->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("-5 people"));
    QTest::keyClick(pBox, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(pBox->text(), QStringLiteral("-5 people"));
    pressGenerate(dlg.get());
    QCOMPARE(profileLines(dlg.get()), QStringList{kRefusal});
}

void SettlementDlgTest::populationBoxTakesOnlyTypedDigits()
{
    const auto dlg = openDialog();
    auto *pBox = emptyFocusedPopulationBox(dlg.get());
    QTest::keyClicks(pBox, QStringLiteral("1a2 -+3"));
    QTest::sendKeyEvent(QTest::Click, pBox, Qt::Key_unknown, QStringLiteral("\u0664"),
                        Qt::NoModifier);
    QCOMPARE(pBox->text(), QStringLiteral("123"));
    QTest::keyClick(pBox, Qt::Key_Backspace);
    QCOMPARE(pBox->text(), QStringLiteral("12"));

    // Composed input counts as typing too.
    QInputMethodEvent composedLetter;
    composedLetter.setCommitString(QStringLiteral("\u00e9"));
    QApplication::sendEvent(pBox, &composedLetter);
    QInputMethodEvent composedDigit;
    composedDigit.setCommitString(QStringLiteral("5"));
    QApplication::sendEvent(pBox, &composedDigit);
    QCOMPARE(pBox->text(), QStringLiteral("125"));
}

void SettlementDlgTest::populationBoxRefusesLettersWithModifiers_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("expected");

    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    // Q and M are no mnemonic of the dialog, so the key reaches the box.
    QTest::newRow("Alt+Q") << int(Qt::Key_Q) << alt << "12";
    QTest::newRow("Alt+M") << int(Qt::Key_M) << alt << "12";
    QTest::newRow("Alt+Shift+Q") << int(Qt::Key_Q) << (alt | Qt::ShiftModifier) << "12";
    QTest::newRow("AltGr (Ctrl+Alt)+Q") << int(Qt::Key_Q) << (alt | Qt::ControlModifier) << "12";
    QTest::newRow("Meta+Q") << int(Qt::Key_Q) << Qt::KeyboardModifiers(Qt::MetaModifier) << "12";
    QTest::newRow("Alt+minus") << int(Qt::Key_Minus) << alt << "12";
    QTest::newRow("Alt+5, a digit") << int(Qt::Key_5) << alt << "125";
}

void SettlementDlgTest::populationBoxRefusesLettersWithModifiers()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, expected);

    const auto dlg = openDialog();
    auto *pBox = emptyFocusedPopulationBox(dlg.get());
    QTest::keyClicks(pBox, QStringLiteral("12"));
    QTest::keyClick(pBox, static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(pBox->text(), expected);
    QVERIFY(profileLines(dlg.get()).join(QString()).isEmpty()); // nothing else happened
}

// Ctrl keys are commands, not text: select, cut, paste, undo and redo work,
// and the dialog's own mnemonics still reach their buttons.
void SettlementDlgTest::populationBoxKeepsItsCommandKeys()
{
    const auto dlg = openDialog();
    auto *pBox = emptyFocusedPopulationBox(dlg.get());
    QTest::keyClicks(pBox, QStringLiteral("42"));

    QTest::keyClick(pBox, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pBox, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("42"));
    QTest::keyClick(pBox, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(pBox->text(), QString());
    QTest::keyClick(pBox, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(pBox, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(pBox->text(), QStringLiteral("4242"));
    QTest::keyClick(pBox, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(pBox->text(), QStringLiteral("42"));
    QTest::keyClick(pBox, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pBox->text(), QStringLiteral("4242"));

    // The mnemonic's button shows itself pressed for a moment before it clicks.
    QTest::keyClick(pBox, Qt::Key_G, Qt::AltModifier); // &Generate Town
    QTRY_COMPARE(profileLines(dlg.get()).value(1), QStringLiteral("Population: 4,242"));
}

void SettlementDlgTest::typedOutputIsReplaced()
{
    const auto dlg = openDialog();
    auto *pProfile = control<QPlainTextEdit>(dlg.get(), "IDC_PROFILE");
    pProfile->setFocus();
    QTest::keyClicks(pProfile, QStringLiteral("my notes"));
    QTest::keyClick(pProfile, Qt::Key_Return);
    QTest::keyClicks(pProfile, QStringLiteral("more notes"));
    QCOMPARE(pProfile->toPlainText(), QStringLiteral("my notes\nmore notes"));
    pressGenerate(dlg.get());
    QVERIFY(!pProfile->toPlainText().contains(QStringLiteral("notes")));
    QCOMPARE(profileLines(dlg.get()).mid(0, 2), kSeededHead);
}

void SettlementDlgTest::enterInEachPlace_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("effect");

    QTest::newRow("Generate Town") << "IDC_GENERATE"
                                   << "generates";
    QTest::newRow("population box") << "IDC_POPULATION"
                                    << "generates";
    QTest::newRow("radio button") << "IDC_SIZE_THORP"
                                  << "generates";
    QTest::newRow("list") << "IDC_ALIGNMENT"
                          << "generates";
    QTest::newRow("output box") << "IDC_PROFILE"
                                << "line break";
    QTest::newRow("Exit") << "IDOK"
                          << "asks";
}

void SettlementDlgTest::enterInEachPlace()
{
    QFETCH(QString, focus);
    QFETCH(QString, effect);

    const auto dlg = openDialog();
    auto *pProfile = control<QPlainTextEdit>(dlg.get(), "IDC_PROFILE");
    pProfile->setPlainText(QStringLiteral("before"));
    pProfile->moveCursor(QTextCursor::End);
    QWidget *pFocus = control<QWidget>(dlg.get(), focus.toLatin1().constData());
    pFocus->setFocus();
    QCOMPARE(QApplication::focusWidget(), pFocus);
    CMessageBox::setNextAnswer(QMessageBox::No);

    QTest::keyClick(pFocus, Qt::Key_Return);

    const std::vector<CMessageBox::Shown> shown = CMessageBox::takeShown();
    if (effect == "generates") {
        QCOMPARE(profileLines(dlg.get()).mid(0, 2), kSeededHead);
        QVERIFY(shown.empty());
    } else if (effect == "line break") {
        QCOMPARE(pProfile->toPlainText(), QStringLiteral("before\n"));
        QVERIFY(shown.empty());
    } else {
        QCOMPARE(pProfile->toPlainText(), QStringLiteral("before"));
        QCOMPARE(shown.size(), std::size_t{1});
        QCOMPARE(shown[0].text, QStringLiteral("Sure you want to quit?"));
    }
    QVERIFY(dlg->isVisible());
}

void SettlementDlgTest::cancelEndsAtOnce_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("Escape in the output box") << "Escape in output";
    QTest::newRow("close box") << "close";
    QTest::newRow("Alt+F4") << "Alt+F4";
}

void SettlementDlgTest::cancelEndsAtOnce()
{
    QFETCH(QString, way);
#ifdef Q_OS_WIN
    if (way == "Alt+F4")
        QSKIP("On Windows Alt+F4 is the window system's, not a key the toolkit sees; "
              "systemmenu_test presses it for real.");
#endif

    CSettlementDlg dlg;
    bool bRan = false;
    fixture::whenUp<CSettlementDlg>(
        [way](CSettlementDlg *pDlg) {
            if (way == "Escape")
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else if (way == "Escape in output")
                QTest::keyClick(control<QPlainTextEdit>(pDlg, "IDC_PROFILE"), Qt::Key_Escape);
            else if (way == "Alt+F4")
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::AltModifier);
            else
                pDlg->close();
        },
        &bRan);
    const int nResult = dlg.DoModal();
    QVERIFY(bRan);
    QCOMPARE(nResult, quillmere::res::ID_CANCEL);
    QVERIFY(CMessageBox::takeShown().empty());
    QVERIFY(!dlg.isVisible());
}

void SettlementDlgTest::exitThenNo()
{
    const auto dlg = openDialog();
    QTest::mouseClick(control<QRadioButton>(dlg.get(), "IDC_SIZE_HAMLET"), Qt::LeftButton);
    pastePopulation(dlg.get(), QStringLiteral("77"));
    control<QPlainTextEdit>(dlg.get(), "IDC_PROFILE")->setPlainText(QStringLiteral("kept"));

    CMessageBox::setNextAnswer(QMessageBox::No);
    QTest::mouseClick(control<QPushButton>(dlg.get(), "IDOK"), Qt::LeftButton);

    const std::vector<CMessageBox::Shown> shown = CMessageBox::takeShown();
    QCOMPARE(shown.size(), std::size_t{1});
    QCOMPARE(shown[0].text, QStringLiteral("Sure you want to quit?"));
    QCOMPARE(shown[0].title, QGuiApplication::applicationDisplayName());
    QCOMPARE(shown[0].icon, QMessageBox::Warning);
    QCOMPARE(shown[0].buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(shown[0].defaultButton, QMessageBox::Yes);
    QCOMPARE(shown[0].parent, dlg.get());

    QVERIFY(dlg->isVisible());
    QCOMPARE(checkedName(dlg.get(), kSizeButtons), QStringLiteral("IDC_SIZE_HAMLET"));
    QCOMPARE(control<QLineEdit>(dlg.get(), "IDC_POPULATION")->text(), QStringLiteral("77"));
    QCOMPARE(control<QPlainTextEdit>(dlg.get(), "IDC_PROFILE")->toPlainText(),
             QStringLiteral("kept"));
}

// Through the real message box this time: its Yes is the default, so Enter
// answers it, and the modal loop returns the confirmed end.
void SettlementDlgTest::exitThenYes()
{
    CSettlementDlg dlg;
    bool bAsked = false;
    fixture::whenUp<CSettlementDlg>([&bAsked](CSettlementDlg *pDlg) {
        fixture::whenUp<QMessageBox>(
            [](QMessageBox *pBox) {
                QCOMPARE(pBox->text(), QStringLiteral("Sure you want to quit?"));
                QTest::keyClick(pBox, Qt::Key_Return);
            },
            &bAsked);
        QTest::mouseClick(control<QPushButton>(pDlg, "IDOK"), Qt::LeftButton);
    });
    QCOMPARE(dlg.DoModal(), quillmere::res::ID_OK);
    QVERIFY(bAsked);
}

void SettlementDlgTest::exitYesWithoutANumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("closes");

    QTest::newRow("emptied") << "" << false;
    QTest::newRow("blanks") << "   " << false;
    QTest::newRow("letters") << "abc" << false;
    QTest::newRow("plus sign") << "+5" << false;
    QTest::newRow("leading number") << "12abc" << true;
    QTest::newRow("beyond 32 bits") << "99999999999" << true;
}

void SettlementDlgTest::exitYesWithoutANumber()
{
    QFETCH(QString, text);
    QFETCH(bool, closes);

    const auto dlg = openDialog();
    QTest::mouseClick(control<QRadioButton>(dlg.get(), "IDC_MIX_MIXED"), Qt::LeftButton);
    pastePopulation(dlg.get(), text);
    CMessageBox::setNextAnswer(QMessageBox::Yes);
    CMessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(control<QPushButton>(dlg.get(), "IDOK"), Qt::LeftButton);

    const std::vector<CMessageBox::Shown> shown = CMessageBox::takeShown();
    if (closes) {
        QCOMPARE(shown.size(), std::size_t{1});
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QVERIFY(!dlg->isVisible());
        return;
    }
    QCOMPARE(shown.size(), std::size_t{2});
    const CMessageBox::Shown &notice = shown[1];
    QVERIFY(notice.text.contains(QStringLiteral("whole number")));
    QCOMPARE(notice.icon, QMessageBox::Warning);
    QCOMPARE(notice.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(notice.title, QGuiApplication::applicationDisplayName());

    QVERIFY(dlg->isVisible());
    QCOMPARE(dlg->result(), int(QDialog::Rejected)); // not ended
    auto *pBox = control<QLineEdit>(dlg.get(), "IDC_POPULATION");
    QCOMPARE(QApplication::focusWidget(), pBox);
    QCOMPARE(pBox->selectedText(), text);
    QCOMPARE(checkedName(dlg.get(), kMixButtons), QStringLiteral("IDC_MIX_MIXED"));
}

void SettlementDlgTest::aboutBoxFromTheMenu_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("OK") << "OK";
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("close box") << "close";
}

void SettlementDlgTest::aboutBoxFromTheMenu()
{
    QFETCH(QString, way);
#ifdef Q_OS_WIN
    QSKIP("Windows has the window's real system menu; systemmenu_test drives it.");
#endif

    const auto dlg = openDialog();
    pressGenerate(dlg.get());
    const QString profile = control<QPlainTextEdit>(dlg.get(), "IDC_PROFILE")->toPlainText();

    // Right-click on the background, between the lists and the output box.
    const QPoint background(dlg->width() / 2, dlg->height() * 44 / 100);
    QVERIFY(dlg->childAt(background) == nullptr);
    QContextMenuEvent click(QContextMenuEvent::Mouse, background, dlg->mapToGlobal(background));
    QApplication::sendEvent(dlg.get(), &click);

    auto *pMenu = control<QMenu>(dlg.get(), "systemMenu");
    QTRY_VERIFY(pMenu->isVisible());
    const QList<QAction *> actions = pMenu->actions();
    QVERIFY(actions.size() >= 2);
    QVERIFY(actions[actions.size() - 2]->isSeparator());
    QCOMPARE(actions.last()->text(), QStringLiteral("&About Quillmere..."));

    bool bShown = false;
    QString title;
    QStringList texts;
    fixture::whenUp<quillmere::CAboutDlg>(
        [&, way](quillmere::CAboutDlg *pAbout) {
            title = pAbout->windowTitle();
            for (const QLabel *pLabel : pAbout->findChildren<QLabel *>())
                if (!pLabel->text().isEmpty())
                    texts << pLabel->text();
            QVERIFY(pAbout->parentWidget() == dlg.get());
            QVERIFY(!control<QLabel>(pAbout, "IDC_STATIC_ICON")->pixmap().isNull());
            auto *pOk = control<QPushButton>(pAbout, "IDOK");
            QVERIFY(pOk->isDefault());
            if (way == "OK")
                QTest::mouseClick(pOk, Qt::LeftButton);
            else if (way == "Enter")
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            else if (way == "Escape")
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else
                pAbout->close();
        },
        &bShown);
    // Up from no selection lands on the last entry.
    QTest::keyClick(pMenu, Qt::Key_Up);
    QTest::keyClick(pMenu, Qt::Key_Return);

    QVERIFY(bShown);
    QCOMPARE(title, QStringLiteral("About Quillmere"));
    QVERIFY(texts.contains(QStringLiteral("Quillmere Version 1.4")));
    QTRY_VERIFY(dlg->findChildren<quillmere::CAboutDlg *>().isEmpty()); // destroyed
    QVERIFY(dlg->isVisible());
    QCOMPARE(control<QPlainTextEdit>(dlg.get(), "IDC_PROFILE")->toPlainText(), profile);
    QVERIFY(CMessageBox::takeShown().empty());
}

void SettlementDlgTest::menuFromTheKeyboard_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("menuKey"); // the Menu key, else Shift+F10

    QTest::newRow("Shift+F10 on Generate Town") << "IDC_GENERATE" << false;
    QTest::newRow("Shift+F10 on Exit") << "IDOK" << false;
    QTest::newRow("Shift+F10 on a radio button") << "IDC_MIX_ISOLATED" << false;
    QTest::newRow("Menu key on a radio button") << "IDC_SIZE_VILLAGE" << true;
}

void SettlementDlgTest::menuFromTheKeyboard()
{
    QFETCH(QString, focus);
    QFETCH(bool, menuKey);
#ifdef Q_OS_WIN
    QSKIP("Windows has the window's real system menu; systemmenu_test drives it.");
#endif

    const auto dlg = openDialog();
    auto *pFocus = control<QWidget>(dlg.get(), focus.toLatin1().constData());
    pFocus->setFocus();
    if (menuKey) {
        // What the toolkit makes of the Menu key.
        QContextMenuEvent press(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                pFocus->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(pFocus, &press);
    } else {
        QTest::keyClick(pFocus, Qt::Key_F10, Qt::ShiftModifier);
    }
    auto *pMenu = control<QMenu>(dlg.get(), "systemMenu");
    QTRY_VERIFY(pMenu->isVisible());
    pMenu->close();
}

// F1 goes to the application's Help command, so this runs the program's
// start-up path: the application object runs the dialog.
void SettlementDlgTest::f1SaysThereIsNoHelpFile()
{
    quillmere::CSettlementApp app;
    std::vector<CMessageBox::Shown> shown;
    QWidget *pMain = nullptr;
    bool bRan = false;
    fixture::whenUp<CSettlementDlg>(
        [&](CSettlementDlg *pDlg) {
            pMain = pDlg;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1, Qt::ShiftModifier);
            QVERIFY(CMessageBox::takeShown().empty());
            CMessageBox::setNextAnswer(QMessageBox::Ok);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            shown = CMessageBox::takeShown();
            QCOMPARE(app.mainWindow(), pDlg);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        },
        &bRan);
    QCOMPARE(app.InitInstance(), false);
    QVERIFY(bRan);
    QCOMPARE(shown.size(), std::size_t{1});
    QVERIFY(shown[0].text.contains(QStringLiteral("no help file")));
    QCOMPARE(shown[0].icon, QMessageBox::Information);
    QCOMPARE(shown[0].parent, pMain);
    QVERIFY(app.mainWindow() == nullptr); // the dialog is gone
}

void SettlementDlgTest::tabOrderFollowsTheTemplate()
{
    const auto dlg = openDialog();
    const QStringList expected = QStringList{"IDC_GENERATE"} + kSizeButtons.mid(0) +
                                 QStringList{"IDOK", "IDC_PROFILE", "IDC_ALIGNMENT"} + kMixButtons +
                                 QStringList{"IDC_POWERCENTER", "IDC_POPULATION", "IDC_GENERATE"};
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("IDC_POPULATION"));
    // Tabbing only moves the focus: the checks stay where they were.
    QCOMPARE(checkedName(dlg.get(), kSizeButtons), QStringLiteral("IDC_SIZE_RANDOM"));
    QVERIFY(control<QPlainTextEdit>(dlg.get(), "IDC_PROFILE")->toPlainText().isEmpty());
}

void SettlementDlgTest::everyControlIsNamedForScreenReaders()
{
    const auto dlg = openDialog();
    for (const quillmere::ControlTemplate &row : quillmere::kSettlementTemplate.controls) {
        const QWidget *pControl = control<QWidget>(dlg.get(), row.objectName.data());
        QVERIFY2(!pControl->accessibleName().isEmpty(), row.objectName.data());
        QVERIFY2(!pControl->accessibleName().contains('&'), row.objectName.data());
    }
    QCOMPARE(control<QWidget>(dlg.get(), "IDC_ALIGNMENT")->accessibleName(),
             QStringLiteral("Alignment"));
    QCOMPARE(control<QWidget>(dlg.get(), "IDC_POPULATION")->accessibleName(),
             QStringLiteral("Population (0 = Random)"));
    QCOMPARE(control<QLabel>(dlg.get(), "IDC_STATIC_POWERCENTER")->buddy(),
             control<QWidget>(dlg.get(), "IDC_POWERCENTER"));
    QCOMPARE(control<QWidget>(dlg.get(), "IDC_GENERATE")->accessibleName(),
             QStringLiteral("Generate Town"));
}

QTEST_MAIN(SettlementDlgTest)

#include "settlementdlg_test.moc"
