#ifndef IMAGESETS_H
#define IMAGESETS_H

#include "drawing.h"

// the program's own images: header, status bar, tray (resources/image)
QList<NamedImage> programImages();

// the images of the project and message cards (resources/image)
QList<NamedImage> cardImages();

#endif // IMAGESETS_H
