#pragma once

#include <QHeaderView>

class GridModel;

// Column header of a grid with one or more header rows whose cells may be
// joined across columns (see GridModel). Over any other model it is a plain
// header view.
class GridHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit GridHeaderView(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const GridModel *gridModel() const;
    int headerRowHeight() const;
    void paintHeaderCell(QPainter &painter, const QRect &rect, int headerRow, int column) const;
};
