/*
 * Encodes one image as a GIF89a byte stream in two passes over the pixels. The first builds the
 * palette, dropping low bits of every channel until at most 255 colours remain. The second emits
 * each pixel as one literal 9-bit LZW code through CodeWriter, after the header, the 256-entry
 * table and the transparency block.
 */
#include "gifwriter.h"

#include <QHash>
#include <QList>

namespace {

void putWord(QByteArray &out, int value)
{
    // Low byte first: 300 becomes 0x2c, 0x01.
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

// LZW codes of 9 bits, packed from the lowest bit up
class CodeWriter
{
public:
    void put(int code)
    {
        // put(256) on an empty writer emits 0x00 and keeps 1 bit; put(5) then emits 0x0b and keeps
        // 2. At most 7 bits wait between calls, so 16 fit in the buffer.
        m_buffer |= quint32(code) << m_bits;
        m_bits += 9;
        while (m_bits >= 8) {
            m_bytes.append(char(m_buffer & 0xff));
            m_buffer >>= 8;
            m_bits -= 8;
        }
    }
    QByteArray finish()
    {
        if (m_bits > 0)
            m_bytes.append(char(m_buffer & 0xff));
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_buffer = 0;
    int m_bits = 0;
};

} // namespace

QByteArray gifData(const QImage &source)
{
    // Unpremultiplied, so a half-transparent pixel keeps its full colour values.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();

    // index 0 is transparent; the colours are made coarser until 255 are enough
    QList<QRgb> colours;
    QHash<QRgb, int> indexOf;
    quint32 channel = 0xff;
    quint32 mask = 0xffffff;
    for (;;) {
        colours.clear();
        indexOf.clear();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (qAlpha(pixel) < 128)
                    continue;
                const QRgb colour = pixel & mask;
                if (!indexOf.contains(colour)) {
                    indexOf.insert(colour, int(colours.size()) + 1);
                    colours << colour;
                }
            }
        }
        if (colours.size() <= 255)
            break;
        // Each pass clears one more low bit per channel, 0xff then 0xfe then 0xfc; at mask
        // 0xfefefe the channel values 0x10 and 0x11 merge.
        channel = (channel << 1) & 0xff;
        mask = channel | (channel << 8) | (channel << 16);
    }

    QByteArray out("GIF89a");
    putWord(out, width);
    putWord(out, height);
    out.append(char(0xf7));   // global table of 256 colours, 8 bits each
    out.append(char(0));
    out.append(char(0));
    for (int i = 0; i < 256; ++i) {
        const QRgb colour = i >= 1 && i <= colours.size() ? colours.at(i - 1) : 0;
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    // graphic control: index 0 is transparent
    out.append("\x21\xf9\x04\x01\x00\x00\x00\x00", 8);
    out.append(char(0x2c));
    putWord(out, 0);
    putWord(out, 0);
    putWord(out, width);
    putWord(out, height);
    out.append(char(0));

    // every pixel a literal code; a clear code before the table would need
    // 10-bit codes keeps the code width at 9
    const int clear = 256;
    const int end = 257;
    CodeWriter codes;
    int sinceClear = 0;
    codes.put(clear);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // After a clear, each code adds a decoder entry from 258; 200 codes add at most 199,
            // so the entries stay below 512 and the width stays at 9.
            if (sinceClear == 200) {
                codes.put(clear);
                sinceClear = 0;
            }
            const QRgb pixel = image.pixel(x, y);
            codes.put(qAlpha(pixel) < 128 ? 0 : indexOf.value(pixel & mask));
            ++sinceClear;
        }
    }
    codes.put(end);
    const QByteArray data = codes.finish();

    out.append(char(8));   // minimum code size
    // Sub-blocks of at most 255 bytes, each led by its length, followed by a zero block and the
    // trailer.
    for (int at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append(char(0));
    out.append(char(0x3b));
    return out;
}
