#include "workbench/walk/SpeedBar.h"

#include "workbench/walk/SlowRun.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QSlider>

namespace kindra {

TSpeedBar::TSpeedBar(TSlowRun& run, QWidget* parent)
    : QWidget(parent)
    , m_Run(run)
{
    setObjectName(QStringLiteral("SpeedBar"));
    m_Slider = new QSlider(Qt::Horizontal, this);
    m_Slider->setObjectName(QStringLiteral("SpeedSlider"));
    m_Slider->setRange(0, static_cast<int>(TSlowRun::Speeds.size()) - 1);
    m_Slider->setPageStep(1);
    m_Slider->setFocusPolicy(Qt::StrongFocus);
    m_Slider->setAccessibleName(tr("Speed of Run slowly"));
    m_Text = new QLabel(this);
    m_Text->setObjectName(QStringLiteral("SpeedText"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(m_Slider);
    row->addWidget(m_Text);
    connect(m_Slider, &QSlider::valueChanged, &m_Run, &TSlowRun::SetSpeedStep);
    connect(&m_Run, &TSlowRun::SpeedChanged, this, &TSpeedBar::ShowSpeed);
    ShowSpeed();
}

QString TSpeedBar::PressesASecond() const { return locale().toString(m_Run.Speed() / 10.0, 'g', 3); }

QString TSpeedBar::SpeedText() const { return tr("Presses a second: %1").arg(PressesASecond()); }

void TSpeedBar::SetShort(bool brief)
{
    m_Short = brief;
    ShowSpeed();
}

void TSpeedBar::ShowSpeed()
{
    m_Slider->setValue(m_Run.SpeedStep());
    m_Slider->setFixedWidth(m_Short ? 70 : 110);
    const QString text = SpeedText();
    // Wide enough for the longest text of the form shown, in every language, so that the
    // bar keeps its width as the speed changes.
    m_Text->setMinimumWidth(m_Short ? m_Text->fontMetrics().horizontalAdvance(QStringLiteral("0.55/s")) : 150);
    m_Text->setText(m_Short ? PressesASecond() + QStringLiteral("/s") : text);
    // What a screen reader says of the slider: its step number alone means nothing.
    m_Slider->setAccessibleDescription(text);
    m_Slider->setToolTip(tr("Faster: %1, slower: %2")
            .arg(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Up).toString(QKeySequence::NativeText),
                QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Down).toString(QKeySequence::NativeText)));
}

} // namespace kindra
