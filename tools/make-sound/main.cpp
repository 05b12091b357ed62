// Synthesises the standard notification sound, a soft two-note chime, as a
// 16-bit mono WAV file:  make-sound <file.wav>
// Kept with the sources so that the sound can be redrawn and changed; the
// result is committed as resources/sound/default.wav.

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QVector>

#include <cmath>
#include <cstdio>

namespace {

const int sampleRate = 44100;
const double pi = 3.14159265358979323846;

// One struck note: a sine with two quieter overtones, a quick attack and an
// exponential fade, added into the buffer from `start` seconds on.
void addNote(QVector<double> &buffer, double start, double frequency, double length, double level)
{
    const int first = int(start * sampleRate);
    const int count = int(length * sampleRate);
    for (int i = 0; i < count && first + i < buffer.size(); ++i) {
        const double t = double(i) / sampleRate;
        const double attack = std::min(1.0, t / 0.004);
        const double fade = std::exp(-t * 5.5);
        const double tone = std::sin(2 * pi * frequency * t) + 0.35 * std::sin(2 * pi * 2 * frequency * t) * std::exp(-t * 9)
            + 0.12 * std::sin(2 * pi * 3 * frequency * t) * std::exp(-t * 14);
        buffer[first + i] += level * attack * fade * tone;
    }
}

QByteArray wavFile(const QVector<double> &samples)
{
    QByteArray pcm;
    QDataStream pcmStream(&pcm, QIODevice::WriteOnly);
    pcmStream.setByteOrder(QDataStream::LittleEndian);
    for (double s : samples)
        pcmStream << qint16(std::lround(std::max(-1.0, std::min(1.0, s)) * 32767));

    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + pcm.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(sampleRate) << quint32(sampleRate * 2)
        << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(pcm.size());
    out.writeRawData(pcm.constData(), pcm.size());
    return file;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make-sound <file.wav>\n");
        return 2;
    }
    // E6 then B5, overlapping: a falling fifth sounds friendly and is over in under a second
    QVector<double> samples(int(0.9 * sampleRate), 0.0);
    addNote(samples, 0.00, 1318.51, 0.9, 0.30);
    addNote(samples, 0.14, 987.77, 0.76, 0.34);
    // a short fade at the very end so that the last sample is silent
    const int tail = int(0.03 * sampleRate);
    for (int i = 0; i < tail; ++i)
        samples[samples.size() - tail + i] *= double(tail - i) / tail;

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    file.write(wavFile(samples));
    return 0;
}
