#pragma once

#include <QPointer>
#include <QWidget>

class QTableView;
class TSonucModeli;

// The footer under a result grid: each summary of the model's definition right-aligned under
// its own column, following scrolls and widths. The grid's owner places it right below the grid.
class TAltToplamSeridi : public QWidget {
    Q_OBJECT
public:
    TAltToplamSeridi(QTableView* grid, TSonucModeli* model, QWidget* parent = nullptr);

    // The footer text under the column of `alan`; empty where there is no summary.
    QString metin(const QString& alan) const;

protected:
    void paintEvent(QPaintEvent* olay) override;

private:
    QPointer<QTableView> m_grid;
    QPointer<TSonucModeli> m_model;
};
