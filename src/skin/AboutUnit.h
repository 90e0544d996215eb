// TAboutForm: the About window, a skinned window with the version, the credits, a link to the
// current weather profile and links to web sites.
#pragma once

#include "skin/MultyLayerFormUnit.h"

#include <memory>

namespace Ui {
class TAboutForm;
}

class TAboutForm : public TMultyLayerForm {
    Q_OBJECT
public:
    // Loads the design and the skin at the path (see TMultyLayerForm) and centres the window on
    // the desktop. Throws the image reader's error when the skin file is not a PNG.
    TAboutForm(QWidget* owner, const QString& skinPath);
    ~TAboutForm() override;

    // Set when the window was closed through the current profile's link: the caller then opens
    // the settings dialog on its profiles page.
    bool ProfilesRequested = false;

protected:
    // Fills in the version and the current profile's name, and shows the built-in background
    // exactly when there is no skin.
    void FormShow() override;
    // A left press on the close area closes the window once the drag has ended.
    void AfterDrag(QPoint pressPoint) override;

private:
    void URLLabel1Click();
    void URLLabel2Click(QLabel* sender);
    void ExitImageClick();

    std::unique_ptr<Ui::TAboutForm> ui_;
};
