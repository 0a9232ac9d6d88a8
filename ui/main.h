#pragma once
// The main window. How the pieces meet:
//  - The window keeps no state beyond its controls: the item index of
//    RadioGroup2 is the paper (GetPaperSize), the item index of ListBox1 is
//    the envelope kind (catalogue index = item index + 1). The user's own
//    kinds follow the fifteen; FillEnvelopeList reads them from the settings
//    file into the catalogue, and the envelope editor (ui/SetEnvF, ui/EnvInF)
//    refills the list after each change.
//  - Every setting is read from the settings file when it is needed
//    (settings/Settings.h); nothing is cached, so the dialogs change the
//    picture by writing the file and calling PaintBox1Paint directly.
//  - PaintBox1Paint draws the sheet and, through PreviewRenderer, the net
//    (DrawEnvelopeNet) into the paint box's canvas; the printer draws the
//    same net through its own renderer (ui/priansf).
//  - Errors that escape a handler go to the standard error report
//    (platform/ErrorReport.h).
#include <QMainWindow>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/Address.h"

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class AddressPlanCache;
class THelpForm;
class TListBox;
class TPaintBox;
class TRadioGroup;
class TScrollBox;
class TStatusBar;
struct EnvelopeKind;

// The application's one printer-setup dialog, on the application's printer
// (ui/PrnSetup). It opens above `opener`, the owner by default.
class TPrinterSetupDialog {
public:
    explicit TPrinterSetupDialog(QWidget* owner) : owner_(owner) {}
    bool Execute(QWidget* opener = nullptr);

private:
    QWidget* owner_;
};

class TMainform : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainform(QWidget* parent = nullptr);   // runs FormCreate
    ~TMainform() override;                           // runs FormDestroy

    // Outer placement, as stored in the settings file.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetWidth(int width);
    int ClientHeight() const;

    void FillEnvelopeList();
    void ShowCopiesCount(std::int32_t count);
    void PaintBox1Paint();
    // Panel 2 tells when the selected kind does not fit the chosen queue's
    // printable area (priansf FitHintText); hover hints come and go over it.
    void ShowFitHint();
    EnvelopeKind ShowKindComment();   // the selected kind, its comment in panel 1
    int EnvelopeIndex() const;   // the highlighted item of ListBox1, -1 for none
    int PaperIndex() const;      // item index of RadioGroup2, -1 for none

    // Handlers, public so that other windows and tests can call them.
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void FormResize();
    void RadioGroup2Click();
    void ListBox1Click();
    void ToolButton1Click();
    void Exit1Click();
    void ToolButton3Click();
    void Print1Click();
    void ToolButton10Click();   // 分割印刷
    void M1Click();
    void T1Click();             // 印刷テスト
    void Export1Click();
    void ToolButton5Click();
    void ToolButton6Click();
    void S2Click();
    void ToolButton9Click();
    void Help2Click();
    void OpenHelpFile();
    void O1Click();
    void O2Click();
    void E1Click();
    void About1Click();
    void ToolButton11Click();   // 宛名
    void A1Click();
    void L1Click();             // 宛名リスト
    void ToolButton1MouseMove();
    void ToolButton3MouseMove();
    void ToolButton5MouseMove();
    void ToolButton6MouseMove();
    void ToolButton9MouseMove();
    void FormMouseMove();

    QToolBar* ToolBar1;
    QToolButton* ToolButton1;
    QToolButton* ToolButton3;
    QToolButton* ToolButton10;
    QToolButton* ToolButton5;
    QToolButton* ToolButton6;
    QToolButton* ToolButton9;
    QToolButton* ToolButton11;
    QToolButton* ToolButton12;   // 宛名リスト
    TRadioGroup* RadioGroup2;
    QLabel* Label1;
    TListBox* ListBox1;
    TScrollBox* ScrollBox1;
    TPaintBox* PaintBox1;
    TStatusBar* StatusBar1;
    QMenu* File1;
    QAction* Print1;
    QAction* M1;
    QAction* T1;
    QAction* Export1;
    QAction* S2;
    QAction* Exit1;
    QMenu* S1;
    QAction* O1;
    QAction* E1;
    QAction* O2;
    QAction* A1;
    QAction* L1;
    QMenu* Help1;
    QAction* Help2;
    QAction* About1;
    TPrinterSetupDialog PrinterSetupDialog1;
    std::unique_ptr<THelpForm> HelpForm1;   // made when help is first asked for

    // The address the 宛名 window is editing, drawn in place of the stored
    // one while that window is open; nothing: the stored one.
    void SetAddressPreview(std::optional<AddressData> address);

Q_SIGNALS:
    // Something the net depends on changed (kind, paper, offset, options,
    // the list of kinds): every change redraws the preview by a direct call.
    void NetChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateToolBar();
    void CreateMenu();
    void FitListToItems();

    QString fitHint_;
    std::optional<AddressData> addressPreview_;
    // The preview's address, planned again only when it, the kind or the layout changes.
    std::unique_ptr<AddressPlanCache> addressPlan_;
};
