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

private:
    TSlowRun& m_Run;
    QLabel* m_Text = nullptr;
    QSlider* m_Slider = nullptr;

    void ShowSpeed();
};

} // namespace kindra
