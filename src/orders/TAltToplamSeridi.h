#pragma once

#include <QPointer>
#include <QStringList>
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
    // The sum under `alan` always shows two decimals ("###,##0.00"), as money does.
    void ikiHaneli(const QString& alan);

protected:
    void paintEvent(QPaintEvent* olay) override;

private:
    QPointer<QTableView> m_grid;
    QPointer<TSonucModeli> m_model;
    QStringList m_ikiHaneli; // lower-case fields
};
