#pragma once
// The program's seven windows, each a single instance created at start-up in
// this order and kept until the application ends.
class TMainform;
class TAboutBox;
class Thoseiform;
class Tpriansform;
class TSetEnvForm;
class TOpForm;
class TEnvInputForm;

extern TMainform* Mainform;
extern TAboutBox* AboutBox;
extern Thoseiform* hoseiform;
extern Tpriansform* priansform;
extern TSetEnvForm* SetEnvForm;
extern TOpForm* OpForm;
extern TEnvInputForm* EnvInputForm;

// Shows a modeless window, or brings it to the front when it is open.
class QWidget;
void ShowModeless(QWidget* window);
