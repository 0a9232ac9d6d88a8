#pragma once
// The program's seven windows, each a single instance created at start-up in
// a fixed order and kept until the application ends. The windows added
// beside them are created when first reached, so that start-up does not
// grow with every new window.
#include <memory>

class QWidget;
class TMainform;
class TAboutBox;
class Thoseiform;
class Tpriansform;
class TSetEnvForm;
class TOpForm;
class TEnvInputForm;
class Tbunkatsuform;
class Ttestpageform;
class TAddressForm;
class TAddressListForm;

extern TMainform* Mainform;
extern TAboutBox* AboutBox;
extern Thoseiform* hoseiform;
extern Tpriansform* priansform;
extern TSetEnvForm* SetEnvForm;
extern TOpForm* OpForm;
extern TEnvInputForm* EnvInputForm;

// A window added beside the seven: a single instance created above the main
// window the first time it is reached (as a pointer, or through ->), and
// destroyed with the seven. Without the seven (no TForms) it is null.
template <class Form>
class TLazyForm {
public:
    Form* Get();
    operator Form*() { return Get(); }
    Form* operator->() { return Get(); }
    bool Created() const { return form_ != nullptr; }
    void Destroy();

private:
    std::unique_ptr<Form> form_;
};

// Added beside the seven: multi-sheet printing and the printer test page.
extern TLazyForm<Tbunkatsuform> bunkatsuform;
extern TLazyForm<Ttestpageform> testpageform;
// The 宛名 window.
extern TLazyForm<TAddressForm> atenaform;
// The 宛名リスト window.
extern TLazyForm<TAddressListForm> listform;
extern template class TLazyForm<Tbunkatsuform>;
extern template class TLazyForm<Ttestpageform>;
extern template class TLazyForm<TAddressForm>;
extern template class TLazyForm<TAddressListForm>;

// Owns the seven windows: creates them in start-up order and sets the
// references above; the main window is destroyed first, which stores its
// placement, and the references are cleared.
class TForms {
public:
    TForms();
    ~TForms();
    TForms(const TForms&) = delete;
    TForms& operator=(const TForms&) = delete;

private:
    std::unique_ptr<TMainform> mainform_;
    std::unique_ptr<TAboutBox> aboutBox_;
    std::unique_ptr<Thoseiform> hoseiform_;
    std::unique_ptr<Tpriansform> priansform_;
    std::unique_ptr<TSetEnvForm> setEnvForm_;
    std::unique_ptr<TOpForm> opForm_;
    // After the envelope settings window it belongs to: destroyed before it.
    std::unique_ptr<TEnvInputForm> envInputForm_;
};

// Shows a modeless window, or brings it to the front when it is open.
void ShowModeless(QWidget* window);
