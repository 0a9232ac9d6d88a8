#pragma once
// Qt's own texts (standard buttons, the colour and file dialogs) in
// Japanese, like the rest of the program: Qt's translations from the
// system's translations folder (Debian package qt6-translations-l10n).
class QCoreApplication;
class QTranslator;

// Installs them on `application` and returns them (owned by the
// application); nullptr when they are not installed, in which case Qt's
// texts stay English.
QTranslator* LoadQtTranslations(QCoreApplication& application);
