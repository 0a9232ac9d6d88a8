#pragma once
// The help window: the HTML manual with its pictures, shown by the program
// itself, so help needs no browser. It opens at the manual's section about
// the window the user was in; a button hands the manual to the desktop's
// browser for those who prefer it.
#include <QString>
#include <QWidget>

#include <filesystem>

class QPushButton;
class QTextBrowser;

// The manual's section (an id in index.html) about `window`; the start of
// the manual for a window it has no section about.
QString HelpSection(const QWidget* window);

class THelpForm : public QWidget {
    Q_OBJECT
public:
    THelpForm(const std::filesystem::path& manual, QWidget& owner);

    // Shows the manual at `section` ("" for its start) and brings the
    // window to the front.
    void ShowSection(const QString& section);
    QString Section() const;   // the section last opened

    // Handlers, public so that tests can drive them like the user does.
    void Button1Click();   // 目次: the manual's start
    void Button2Click();   // ブラウザで開く
    void Button3Click();   // 閉じる

    QTextBrowser* Browser1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;

private:
    std::filesystem::path manual_;
    QString section_;
};
