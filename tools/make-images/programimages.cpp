#include "imagesets.h"

QList<NamedImage> programImages()
{
    return {};
}
