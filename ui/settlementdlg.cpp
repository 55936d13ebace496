#include "settlementdlg.h"

#include "aboutdlg.h"
#include "messagebox.h"
#include "populationtext.h"
#include "resource.h"
#include "stringtable.h"
#include "townicon.h"
#ifdef Q_OS_WIN
#include "systemmenu_win.h"
#endif

#include <quillmere/settlement.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

#include <ctime>
#include <string_view>

namespace quillmere {

namespace {

constexpr std::int32_t kLargestTypedPopulation = 999999;

std::u16string_view viewOf(const QString &text)
{
    const QStringView view(text);
    return {view.utf16(), static_cast<std::size_t>(view.size())};
}

constexpr Qt::WindowFlags kMainWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

} // namespace

CSettlementDlg::CSettlementDlg(QWidget *pParent)
    : TemplateDialog(kSettlementTemplate, pParent, kMainWindowFlags)
    , m_hIcon(townIconImage(32))
{
    using namespace res;
    connect(static_cast<QPushButton *>(GetDlgItem(IDC_GENERATE)), &QPushButton::clicked, this,
            &CSettlementDlg::OnGenerate);
    connect(static_cast<QPushButton *>(GetDlgItem(ID_OK)), &QPushButton::clicked, this,
            &CSettlementDlg::OnExit);
    connect(radioGroup(IDC_SIZE_RANDOM), &QButtonGroup::idClicked, this,
            &CSettlementDlg::OnSizeClicked);
    connect(radioGroup(IDC_MIX_RANDOM), &QButtonGroup::idClicked, this,
            &CSettlementDlg::OnRacialMixClicked);
    // activated, not currentIndexChanged: a selection made by code is no change.
    connect(static_cast<QComboBox *>(GetDlgItem(IDC_ALIGNMENT)), &QComboBox::activated, this,
            &CSettlementDlg::OnAlignmentChange);
    connect(static_cast<QComboBox *>(GetDlgItem(IDC_POWERCENTER)), &QComboBox::activated, this,
            &CSettlementDlg::OnPowerCenterChange);

    for (QAbstractButton *pButton : findChildren<QAbstractButton *>())
        pButton->installEventFilter(this);

    new QShortcut(QKeySequence(Qt::Key_F1), this, this, &CSettlementDlg::helpRequested);
#ifndef Q_OS_WIN
    // Window managers close on Alt+F4 themselves; this covers sessions without one.
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this, this, &QWidget::close);
#endif
}

CSettlementDlg::~CSettlementDlg() = default;

bool CSettlementDlg::OnInitDialog()
{
    using namespace res;
    auto *pAlignment = static_cast<QComboBox *>(GetDlgItem(IDC_ALIGNMENT));
    for (int nId = IDS_ALIGNMENT_FIRST; nId <= IDS_ALIGNMENT_LAST; ++nId)
        pAlignment->insertItem(pAlignment->count(), toQString(loadString(nId)));
    auto *pPowerCenter = static_cast<QComboBox *>(GetDlgItem(IDC_POWERCENTER));
    for (int nId = IDS_POWERCENTER_FIRST; nId <= IDS_POWERCENTER_LAST; ++nId)
        pPowerCenter->insertItem(pPowerCenter->count(), toQString(loadString(nId)));

    const QString aboutEntry = toQString(loadString(IDS_ABOUTMENU));
#ifdef Q_OS_WIN
    if (!aboutEntry.isEmpty())
        appendSystemMenuEntry(this, IDM_SHOWABOUT, aboutEntry);
#else
    m_pSystemMenu = new QMenu(this);
    m_pSystemMenu->setObjectName(QStringLiteral("systemMenu"));
    m_pSystemMenu->addAction(tr("Mi&nimize"), this, &QWidget::showMinimized);
    m_pSystemMenu->addAction(tr("&Close"), QKeySequence(Qt::ALT | Qt::Key_F4), this,
                             &QWidget::close);
    if (!aboutEntry.isEmpty()) {
        m_pSystemMenu->addSeparator();
        m_pSystemMenu->addAction(aboutEntry, this, [this] { OnSysCommand(IDM_SHOWABOUT); });
    }
#endif

    setWindowIcon(m_hIcon);

    m_nSizeChoice = 0;
    m_nAlignmentChoice = 0;
    m_nRacialMixChoice = 0;
    m_nPowerCenterChoice = 0;
    pAlignment->setCurrentIndex(0);
    pPowerCenter->setCurrentIndex(m_nPowerCenterChoice);

    // The only seeding: every die of every generation comes from this source.
    processRandomSource().srand(static_cast<std::uint32_t>(std::time(nullptr)));

    m_nPopulationChoice = 0;
    return TemplateDialog::OnInitDialog();
}

bool CSettlementDlg::DoDataExchange(bool bSaveAndValidate)
{
    using namespace res;
    auto *pProfile = static_cast<QPlainTextEdit *>(GetDlgItem(IDC_PROFILE));
    auto *pPopulation = static_cast<QLineEdit *>(GetDlgItem(IDC_POPULATION));

    if (!bSaveAndValidate) {
        checkRadio(IDC_SIZE_RANDOM, m_nSizeChoice);
        pProfile->setPlainText(m_strOutput);
        checkRadio(IDC_MIX_RANDOM, m_nRacialMixChoice);
        pPopulation->setText(QString::number(m_nPopulationChoice));
        return true;
    }

    m_nSizeChoice = checkedRadio(IDC_SIZE_RANDOM);
    m_strOutput = pProfile->toPlainText();
    m_nRacialMixChoice = checkedRadio(IDC_MIX_RANDOM);
    const LeadingNumber population = readLeadingNumber(viewOf(pPopulation->text()));
    if (population.kind == LeadingNumber::Kind::None) {
        CMessageBox::show(this,
                          tr("The population must be a whole number, such as 350, or 0 to have "
                             "it rolled."),
                          QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
        pPopulation->setFocus(Qt::OtherFocusReason);
        pPopulation->selectAll();
        return false;
    }
    m_nPopulationChoice = population.value;
    return true;
}

void CSettlementDlg::OnGenerate()
{
    using namespace res;
    CSettlement settlement; // fresh for every press; draws from the process source
    auto *pPopulation = static_cast<QLineEdit *>(GetDlgItem(IDC_POPULATION));
    m_nPopulationChoice = readPopulation(viewOf(pPopulation->text()));
    if (m_nPopulationChoice > kLargestTypedPopulation)
        m_nPopulationChoice = 0;

    const std::string profile = settlement.Generate({.nSize = m_nSizeChoice,
                                                     .nPowerCenter = m_nPowerCenterChoice,
                                                     .nAlignment = m_nAlignmentChoice,
                                                     .nRacialMix = m_nRacialMixChoice,
                                                     .nPopulation = m_nPopulationChoice});
    // The engine writes single-byte text; Latin-1 is the nearest to the
    // Windows code page it was made for. The output box takes its CR LF pairs
    // as single line breaks.
    static_cast<QPlainTextEdit *>(GetDlgItem(IDC_PROFILE))
        ->setPlainText(QString::fromLatin1(profile.data(), static_cast<qsizetype>(profile.size())));

    m_nPopulationChoice = 0;
    pPopulation->setText(QString::number(m_nPopulationChoice));
}

void CSettlementDlg::OnSizeClicked(int nCode)
{
    m_nSizeChoice = nCode;
}

void CSettlementDlg::OnRacialMixClicked(int nCode)
{
    m_nRacialMixChoice = nCode;
}

void CSettlementDlg::OnAlignmentChange(int nIndex)
{
    m_nAlignmentChoice = nIndex;
}

void CSettlementDlg::OnPowerCenterChange(int nIndex)
{
    m_nPowerCenterChoice = nIndex;
}

void CSettlementDlg::OnExit()
{
    OnOK();
}

void CSettlementDlg::OnOK()
{
    if (CMessageBox::show(this, tr("Sure you want to quit?"), QMessageBox::Warning,
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes)
        TemplateDialog::OnOK();
}

void CSettlementDlg::OnSysCommand(unsigned nId)
{
    if ((nId & 0xFFF0u) == res::IDM_SHOWABOUT) {
        CAboutDlg about(this);
        about.DoModal();
    }
}

void CSettlementDlg::popupSystemMenu(QPoint globalPos)
{
    if (m_pSystemMenu)
        m_pSystemMenu->popup(globalPos);
}

// Right-click on the background, or the Menu key where no control has a
// menu of its own. From the keyboard the menu opens below the focused control.
void CSettlementDlg::contextMenuEvent(QContextMenuEvent *pEvent)
{
    if (!m_pSystemMenu) {
        TemplateDialog::contextMenuEvent(pEvent);
        return;
    }
    const QWidget *pFocus = focusWidget();
    popupSystemMenu(pEvent->reason() == QContextMenuEvent::Keyboard && pFocus
                        ? pFocus->mapToGlobal(QPoint(0, pFocus->height()))
                        : pEvent->globalPos());
    pEvent->accept();
}

// Shift+F10 is the other keyboard way to a menu; the toolkit turns only the
// Menu key into a menu request, so buttons forward it here.
bool CSettlementDlg::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    if (pEvent->type() == QEvent::KeyPress && qobject_cast<QAbstractButton *>(pWatched)) {
        const auto *pKey = static_cast<QKeyEvent *>(pEvent);
        if (pKey->key() == Qt::Key_F10 && pKey->modifiers() == Qt::ShiftModifier && m_pSystemMenu) {
            const auto *pButton = static_cast<QWidget *>(pWatched);
            popupSystemMenu(pButton->mapToGlobal(QPoint(0, pButton->height())));
            return true;
        }
    }
    return TemplateDialog::eventFilter(pWatched, pEvent);
}

#ifdef Q_OS_WIN
bool CSettlementDlg::nativeEvent(const QByteArray &eventType, void *pMessage, qintptr *pResult)
{
    unsigned nCommand = 0;
    if (eventType == "windows_generic_MSG" && systemCommandOf(pMessage, &nCommand) &&
        (nCommand & 0xFFF0u) == res::IDM_SHOWABOUT) {
        OnSysCommand(nCommand);
        *pResult = 0;
        return true;
    }
    return TemplateDialog::nativeEvent(eventType, pMessage, pResult);
}
#endif

} // namespace quillmere
