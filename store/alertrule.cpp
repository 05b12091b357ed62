/*
 * Fixed highlight palette, the mapping of a rule's stored colour index onto it, and field-by-field
 * equality.
 */
#include "alertrule.h"

const QList<QColor> &AlertRule::palette()
{
    static const QList<QColor> colours = {
        QColor(0xff, 0xe0, 0x66),   // yellow
        QColor(0x9b, 0xe3, 0x8f),   // green
        QColor(0x8f, 0xd0, 0xf5),   // blue
        QColor(0xf5, 0xa6, 0xa6),   // red
        QColor(0xd3, 0xb0, 0xf2),   // violet
        QColor(0xff, 0xc0, 0x80),   // orange
    };
    return colours;
}

QColor AlertRule::colourValue() const
{
    const QList<QColor> &colours = palette();
    // An index outside the palette, such as -1 or 6, falls back to the first colour.
    return colours.at(colour >= 0 && colour < colours.size() ? colour : 0);
}

bool AlertRule::operator==(const AlertRule &other) const
{
    return id == other.id && kind == other.kind && text == other.text && exclude == other.exclude
        && soundFile == other.soundFile && colour == other.colour;
}
