#pragma once

#include <QDialog>
#include <QSqlDatabase>

class QListView;
class QStringListModel;

// "Tedarikçi Listesi": every supplier brand as a card; a click picks one.
class TfrmTedarikci : public QDialog {
    Q_OBJECT
public:
    // Reads the brands at once; database errors are the caller's.
    explicit TfrmTedarikci(const QSqlDatabase& db, QWidget* parent = nullptr);

    static const QString MarkaSorgusu;

    QStringList markalar() const;
    // The brand of the card clicked; empty when the window was closed otherwise.
    const QString& secilenMarka() const { return m_secilenMarka; }
    // The card standing first with this beginning (case-sensitive); false when none does.
    bool harfeGit(const QString& bas);
    QString gecerliMarka() const;

protected:
    void showEvent(QShowEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void kartTiklandi(const QModelIndex& index);

    QListView* m_kartlar;
    QStringListModel* m_model;
    QString m_secilenMarka;
};
