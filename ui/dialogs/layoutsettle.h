#ifndef LAYOUTSETTLE_H
#define LAYOUTSETTLE_H

class QWidget;

// Brings the layouts from `from` up to its window `window` up to date now.
// A layout learns that a child was shown, hidden or changed its size only
// from the layout below it, one posted event per level; until then the
// window's least size is the old one. Call this before sizing the window to
// what its contents need.
void settleLayouts(QWidget *from, QWidget *window);

#endif // LAYOUTSETTLE_H
