#pragma once
// The 宛名 window: the recipient and the sender, how the address is written,
// and the switch that prints it. While the window is open the main window's
// preview shows the address as typed; OK stores it (settings/Address.h),
// CANCEL or closing leaves the stored one as it was.
#include "model/Address.h"
#include "ui/Controls.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TMainform;

class TAddressForm : public TToolDialog {
    Q_OBJECT
public:
    explicit TAddressForm(TMainform& mainform);   // runs FormCreate

    // Handlers, public so that tests can drive them like the user does.
    void FormCreate();
    void FormShow();
    void Changed();        // any field or choice: the preview and the message follow
    void Button1Click();   // OK
    void Button2Click();   // CANCEL

    // The address as the controls hold it.
    AddressData Address() const;
    // "" when every line fits on the kind chosen in the main window.
    QString FitMessage() const;

    QGroupBox* GroupBox1;   // 宛先
    QLineEdit* Edit1;       // 郵便番号
    QLineEdit* Edit2;       // 住所1
    QLineEdit* Edit3;       // 住所2
    QLineEdit* Edit4;       // 会社名
    QLineEdit* Edit5;       // 部署
    QLineEdit* Edit6;       // 氏名
    QComboBox* ComboBox1;   // 敬称, or the user's own
    QGroupBox* GroupBox2;   // 差出人
    QLineEdit* Edit7;       // 郵便番号
    QLineEdit* Edit8;       // 住所1
    QLineEdit* Edit9;       // 住所2
    QLineEdit* Edit10;      // 氏名
    QCheckBox* CheckBox1;   // 宛名を印刷する
    QComboBox* ComboBox2;   // 書き方
    QComboBox* ComboBox3;   // 書体
    QCheckBox* CheckBox2;   // 漢数字
    QLabel* Label1;         // what does not fit
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    void Shown() override { FormShow(); }
    void hideEvent(QHideEvent* event) override;

private:
    void ShowAddress(const AddressData& address);

    TMainform& mainform_;
};
