#pragma once

#include "templatedialog.h"

#include <QIcon>
#include <QString>

#include <cstdint>

class QMenu;

namespace quillmere {

// The main window: the five choices of a generation request, the button that
// generates a profile into the output box, and the quit question.
class CSettlementDlg : public TemplateDialog
{
    Q_OBJECT

public:
    explicit CSettlementDlg(QWidget *pParent = nullptr);
    ~CSettlementDlg() override;

signals:
    // F1 without Shift, Ctrl or Alt: the application's Help command.
    void helpRequested();

protected:
    bool DoDataExchange(bool bSaveAndValidate) override;
    bool OnInitDialog() override;
    void OnOK() override;

    void contextMenuEvent(QContextMenuEvent *pEvent) override;
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;
#ifdef Q_OS_WIN
    bool nativeEvent(const QByteArray &eventType, void *pMessage, qintptr *pResult) override;
#endif

private:
    void OnSysCommand(unsigned nId);
    void OnGenerate();
    void OnSizeClicked(int nCode);
    void OnRacialMixClicked(int nCode);
    void OnAlignmentChange(int nIndex);
    void OnPowerCenterChange(int nIndex);
    void OnExit();
    void popupSystemMenu(QPoint globalPos);

    std::int32_t m_nPowerCenterChoice = 0;
    std::int32_t m_nAlignmentChoice = 0;
    std::int32_t m_nSizeChoice = 0;
    QString m_strOutput;
    std::int32_t m_nRacialMixChoice = 0;
    QIcon m_hIcon;
    std::int32_t m_nPopulationChoice = 0;

    // Where the window system's own menu cannot take an entry, a context menu
    // of the dialog stands in for it.
    QMenu *m_pSystemMenu = nullptr;
};

} // namespace quillmere
