// A drop-down list without typing whose cut texts show whole in a tip.
#pragma once

#include <QComboBox>

namespace karteko {

// A drop-down list without typing: a text that does not fit ends in "…" and
// shows whole as the tooltip, in the box and in its pop-up list; the pop-up
// list is at most 20 rows high and scrolls.
class DropDownList : public QComboBox
{
    Q_OBJECT
public:
    static constexpr int VisibleRows = 20;
    explicit DropDownList(QWidget *parent = nullptr);
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QRect textRect() const;
};

} // namespace karteko
