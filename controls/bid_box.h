#pragma once
// TBidBox: the contract selector, four boxes side by side for level, strain,
// double state and declarer. It turns the choice into a contract code and a
// contract text with suit markup, and shows a contract text it is given.
// changed() is the box's click event: it tells the host of every change
// (twice for a change the user makes in a box, once from the changed value
// and once at the end).

#include "controls/bid_box_rules.h"
#include "controls/display_context.h"

#include <QGroupBox>

#include <string>

class QComboBox;
class QHBoxLayout;

namespace rq {

class BidCombo;

class TBidBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TBidBox(QWidget* parent = nullptr, const TDisplayContext* context = nullptr);

    // Translated seat letters and pass word, suit colours and screen scale.
    void SetDisplayContext(const TDisplayContext* context);

    int Lev() const { return choice_.Lev; }
    void SetLev(int value);
    int LevMin() const { return levMin_; }
    void SetLevMin(int value);
    int Trp() const { return choice_.Trp; }
    void SetTrp(int value);
    int Dcl() const { return choice_.Dcl; }
    void SetDcl(int value);
    int Dbl() const { return choice_.Dbl; }
    void SetDbl(int value);
    bool AllowX() const { return allowX_; }
    void SetAllowX(bool value);
    bool DisableDeclarer() const { return disableDeclarer_; }
    void SetDisableDeclarer(bool value);
    // Kept with the forms' layouts: setting them changes nothing, not even
    // what they read.
    bool ShortBox() const { return false; }
    void SetShortBox(bool) {}
    bool ShowRight() const { return false; }
    void SetShowRight(bool) {}
    bool ShowCaption() const { return false; }
    void SetShowCaption(bool) {}

    // The choice as a contract code (111 nothing chosen, 2 pass) and as text
    // with suit markup and the declarer's letter ("4!HXS"), empty or the pass word.
    BidCode ContractCode = NoBidCode;
    std::string ContractText;

    void EncodeContract(bool fire);
    // Shows a contract text ("4HXS", "3NW", "pass") in the boxes.
    void SetContract(const std::string& text);
    // The choice as stored: "4HXS", the pass word, or empty.
    std::string GetContract();
    // Editable boxes (for screens of high resolution) show their item texts.
    void SetBoxStyle(bool editable);
    // A box changed by the user.
    virtual void ComboChange(QObject* sender);

    QComboBox* LevelBox() const;
    QComboBox* StrainBox() const;
    QComboBox* DoubleBox() const;
    QComboBox* DeclarerBox() const;
    bool PassChosen() const { return passChosen_; }

signals:
    void changed();

private:
    void fillLevelItems();
    void select(QComboBox* box, int index);
    void layoutBoxes();
    std::string passText() const;

    const TDisplayContext* context_;
    BidChoice choice_;
    int levMin_ = 0;
    bool allowX_ = true;
    bool disableDeclarer_ = false;
    bool passChosen_ = false;
    QHBoxLayout* layout_;
    BidCombo* levelBox_;
    BidCombo* strainBox_;
    BidCombo* doubleBox_;
    BidCombo* declarerBox_;
};

} // namespace rq
