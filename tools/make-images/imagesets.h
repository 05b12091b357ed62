#ifndef IMAGESETS_H
#define IMAGESETS_H

#include "drawing.h"

// the program's own images: header, status bar, tray (resources/image)
QList<NamedImage> programImages();

// the images of the project and message cards (resources/image)
QList<NamedImage> cardImages();

// the images of the settings and filter dialogs (resources/image)
QList<NamedImage> dialogImages();

#endif // IMAGESETS_H
