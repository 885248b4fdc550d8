#pragma once

#include "core/DialogService.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The message window: one text, the picture of its kind, "Tamam".
class TfrmUyari : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUyari(QWidget* parent = nullptr);
    void hazirla(const QString& metin, TMesajTipi tip);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_lblMesaj;
    QLabel* m_imgOlumlu;
    QLabel* m_imgDikkat;
    QLabel* m_imgUyari;
    QPushButton* m_btnTamam;
    QPushButton* m_btnCopy;
};
