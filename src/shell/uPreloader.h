#pragma once

#include <QWidget>

// The busy window shown over a long database operation.
class TfrmPreloader : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPreloader(QWidget* parent = nullptr);

    // Shows the window and paints it at once, before the caller blocks the event loop.
    void goster();
    void gizle();
};

// Shows the busy window for the life of a scope.
class TMesgulPenceresi {
public:
    explicit TMesgulPenceresi(TfrmPreloader* pencere);
    ~TMesgulPenceresi();
    TMesgulPenceresi(const TMesgulPenceresi&) = delete;
    TMesgulPenceresi& operator=(const TMesgulPenceresi&) = delete;

private:
    TfrmPreloader* m_pencere;
};
