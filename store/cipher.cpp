#include "cipher.h"

#include "appconstants.h"
#include "textcodec.h"

#include <QByteArray>
#include <cstdlib>
#include <mcrypt.h>

namespace {

const int keyLength = 32;

// the cipher key is the first 32 bytes of the key text in UTF-16 little endian:
// each of the first 16 characters followed by a zero byte
QByteArray keyBytes(const QString &key)
{
    QByteArray bytes(keyLength, '\0');
    for (int i = 0; i < keyLength / 2 && i < key.size(); ++i) {
        const char16_t unit = key.at(i).unicode();
        bytes[2 * i] = char(unit & 0xff);
        bytes[2 * i + 1] = char(unit >> 8);
    }
    return bytes;
}

// opens "blowfish"/"ecb" and initialises it with the key; nullptr on failure
MCRYPT openCipher(const QString &key)
{
    MCRYPT module = mcrypt_module_open(const_cast<char *>("blowfish"), nullptr,
                                       const_cast<char *>("ecb"), nullptr);
    if (module == MCRYPT_FAILED)
        return nullptr;

    // ECB ignores the initialisation vector; it only has to be there
    QByteArray iv(mcrypt_enc_get_iv_size(module), '\0');
    for (char &byte : iv)
        byte = char(std::rand() & 0xff);

    QByteArray keyData = keyBytes(key);
    const int result = mcrypt_generic_init(module, keyData.data(), keyLength, iv.data());
    if (result < 0) {
        mcrypt_perror(result);
        mcrypt_module_close(module);
        return nullptr;
    }
    return module;
}

void closeCipher(MCRYPT module)
{
    mcrypt_generic_deinit(module);
    mcrypt_module_close(module);
}

// whole 8-byte blocks only: a final partial block stays as it is
int wholeBlockLength(MCRYPT module, int length)
{
    const int block = mcrypt_enc_get_block_size(module);
    return block > 0 ? length - length % block : 0;
}

} // namespace

QString encryptString(QString text, QString key)
{
    MCRYPT module = openCipher(key);
    if (!module)
        return QString();

    QByteArray bytes = toWindows1251(text);
    const int length = wholeBlockLength(module, int(bytes.size()));
    if (length > 0)
        mcrypt_generic(module, bytes.data(), length);
    const QByteArray encoded = bytes.toBase64();
    closeCipher(module);
    return QString::fromLatin1(encoded);
}

QString decryptString(QString text, QString key)
{
    MCRYPT module = openCipher(key);
    if (!module)
        return QString();

    QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    const int length = wholeBlockLength(module, int(bytes.size()));
    if (length > 0)
        mdecrypt_generic(module, bytes.data(), length);
    closeCipher(module);

    const int zero = int(bytes.indexOf('\0'));
    if (zero >= 0)
        bytes.truncate(zero);
    return fromWindows1251(bytes);
}

QString encrypt(QString text)
{
    return encryptString(text, QString::fromLatin1(cryptKey));
}

QString decrypt(QString text)
{
    return decryptString(text, QString::fromLatin1(cryptKey));
}
