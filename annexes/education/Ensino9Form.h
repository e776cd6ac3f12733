#pragma once
#include "Ensino9.h"
#include "annex_frame/AnnexForm.h"
#include <QPushButton>
#include <functional>

namespace tcecv::annexes {

class Ensino9Digitacao;

/// The window of annex 09: the user works on the month from its buttons, "Recalcular",
/// "Exibir" and "Digitar", while it stays open. Run without a window (the batch command) it
/// shows the month as "Exibir" does.
class Ensino9Form : public tcecv::frame::AnnexForm {
    Q_OBJECT
public:
    Ensino9Form(std::unique_ptr<Ensino9> annex, QWidget *parent = nullptr);

    QPushButton *btncalcular = nullptr;   ///< "Recalcular"
    QPushButton *BTNVISUALIZAR = nullptr; ///< "Exibir"
    QPushButton *SpeedButton3 = nullptr;  ///< "Digitar"

    Ensino9 &ensino9() { return static_cast<Ensino9 &>(annex()); }

    /// "Exibir".
    void SpeedButton1Click() override;
    /// Calculates the month afresh; when the month has lines, only after the user confirms.
    void btncalcularClick();
    /// Updates the year-to-date values and previews; a month without lines is calculated first.
    void BTNVISUALIZARClick();
    /// Opens the manual entry of the month, calculating the month first when it has no lines.
    void SpeedButton3Click();

    /// Called with the manual-entry window before it is shown (tests drive it from here).
    std::function<void(Ensino9Digitacao &)> entryShown;

    /// Creates the working file when none exists.
    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;

private:
    /// A run from one of the buttons: an error is shown and the window stays.
    void runFromButton();
    bool m_formShown = false;
    bool m_recalculateNext = false;
};

/// The window of one variant, created as the catalog creates forms: (context, owner).
template <class A>
class Ensino9Window : public Ensino9Form {
public:
    explicit Ensino9Window(const tcecv::frame::AnnexContext &context, QWidget *parent = nullptr)
        : Ensino9Form(std::make_unique<A>(context), parent)
    {
    }
};

} // namespace tcecv::annexes
