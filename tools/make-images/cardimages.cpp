#include "imagesets.h"

QList<NamedImage> cardImages()
{
    return {};
}
