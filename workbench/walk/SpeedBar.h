#pragma once

#include <QWidget>

class QLabel;
class QSlider;

namespace kindra {

class TSlowRun;

// Run slowly's speed: a slider over its speeds with the speed in words beside it
// ("Presses a second: 2"), which follows the speed however it changes (the slider, the
// keys, the settings) and changes it while the presses go on.
class TSpeedBar : public QWidget {
    Q_OBJECT
public:
    TSpeedBar(TSlowRun& run, QWidget* parent = nullptr);

    QSlider& Slider() const { return *m_Slider; }
    // "Presses a second: 0.5", in the window's language and its numbers.
    QString SpeedText() const;
    // Short, the slider is narrower and the speed shows as "0.5/s", so that the bar leaves room on its tool bar
    // for another (predict mode's) beside it; the words stay the slider's description.
    void SetShort(bool brief);
    bool IsShort() const { return m_Short; }

private:
    TSlowRun& m_Run;
    QLabel* m_Text = nullptr;
    QSlider* m_Slider = nullptr;
    bool m_Short = false;

    QString PressesASecond() const;
    void ShowSpeed();
};

} // namespace kindra
