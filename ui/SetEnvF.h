#pragma once
// The envelope settings form: every envelope kind, the fifteen built-in ones
// (shown only) followed by the user's own, with 追加, 修正, 削除 and 閉じる
// for the own kinds. Adding and modifying go through the envelope input
// form; deleting asks first. After each change the main window's list is
// filled again and keeps its kind selected; a deleted kind leaves nothing
// selected there.
#include <QDialog>

#include <string>

class QPushButton;
class QTreeWidget;
class TEnvInputForm;
class TMainform;

class TSetEnvForm : public QDialog {
    Q_OBJECT
public:
    explicit TSetEnvForm(TMainform& mainform, QWidget* parent = nullptr);

    // The input form is created after this one; start-up hands it over.
    void SetInputForm(TEnvInputForm& inputForm);

    void FormShow();
    void Button1Click();   // 追加
    void Button3Click();   // 修正
    void Button4Click();   // 削除
    void Button2Click();   // 閉じる
    void ListView1Change();

    // The catalogue index of the selected row, 0 for none.
    int SelectedKind() const;

    QTreeWidget* ListView1;
    QPushButton* Button1;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button2;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillList(const std::string& select);
    void WidenForNames();   // the name column shows every name whole
    // The own kinds changed in the file: `oldName` became `newName` ("" when deleted).
    void KindsChanged(const std::string& oldName, const std::string& newName);

    TMainform& mainform_;
    TEnvInputForm* inputForm_ = nullptr;
};
