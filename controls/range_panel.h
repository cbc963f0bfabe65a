#pragma once
// TRangePanel: the low-high range input of the hand definition, two editable
// boxes with a "-" painted between them. The boxes are checked and kept
// consistent when either is left (see range_rules.h).

#include "controls/range_rules.h"

#include <QWidget>

#include <memory>
#include <string>

class QComboBox;
class QStyle;

namespace rq {

class TRangePanel : public QWidget {
    Q_OBJECT
public:
    explicit TRangePanel(QWidget* parent = nullptr);
    ~TRangePanel() override;

    bool BlankOK() const { return limits_.BlankOK; }
    void SetBlankOK(bool value) { limits_.BlankOK = value; } // takes effect at FillLists
    bool DecimalOK() const { return limits_.DecimalOK; }
    void SetDecimalOK(bool value) { limits_.DecimalOK = value; }
    int MinLow() const { return limits_.MinLow; }
    void SetMinLow(int value);
    int MaxHigh() const { return limits_.MaxHigh; }
    void SetMaxHigh(int value);

    // Screen scale: FitPPI / ScreenPPI for a fitted form, else PPIRatio.
    void SetScreenScale(double scale);
    double ScreenScale() const { return scale_; }

    void FillLists();
    // Shows a stored range text ("." as decimal point).
    void SetRangeText(const std::string& text, bool showFull);
    // The range shown, as stored text.
    std::string GetRangeText() const;
    // Runs the exit check of the box that decides the range.
    void ValidateRange();

    void LowBoxExit();
    void HighBoxExit();

    QComboBox* LowBox() const { return lowBox_; }
    QComboBox* HighBox() const { return highBox_; }

    static constexpr int BoxFontSize = 9;

signals:
    // Focus came into the panel from outside, or left it.
    void entered();
    void exited();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RangeLimits limitsNow() const;
    RangeTexts texts() const;
    void show(const RangeTexts& texts);
    void layoutBoxes();
    bool contains(const QWidget* widget) const;
    void focusMoved(QWidget* from, QWidget* to);

    std::unique_ptr<QStyle> boxStyle_; // outlives the boxes
    RangeLimits limits_;
    double scale_ = 1.0;
    QComboBox* lowBox_;
    QComboBox* highBox_;
};

// The screen scale of a range panel on a form fitted to fitPPI (0: not fitted).
double RangePanelScale(int fitPPI, double ppiRatio, int screenPPI = 96);

} // namespace rq
