/*
 * Checks words against a Hunspell affix and dictionary pair, turning each word into the
 * dictionary's bytes on the way in and each suggestion back on the way out. The constructor
 * settles once whether a dictionary is there and whether it is UTF-8; the public operations test
 * the pointer before they reach encode or decode.
 */
#include "platform/spell/HunspellSpeller.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <hunspell.hxx>

namespace spell {

HunspellSpeller::HunspellSpeller(const QString &affixFile, const QString &dictionaryFile)
{
    // Hunspell reports a missing file only on standard error and then knows nothing: look first.
    if (!QFileInfo(affixFile).isReadable() || !QFileInfo(dictionaryFile).isReadable())
        return;
    m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(affixFile).constData(),
                                            QFile::encodeName(dictionaryFile).constData());
    // Upper-cased so that one comparison covers "utf-8" and "UTF-8" alike.
    const QString encoding = QString::fromStdString(m_hunspell->get_dict_encoding()).toUpper();
    m_utf8 = encoding == QLatin1String("UTF-8") || encoding == QLatin1String("UTF8");
}

// Defined here because unique_ptr must see the whole Hunspell class to delete it, and the header
// only declares it.
HunspellSpeller::~HunspellSpeller() = default;

std::string HunspellSpeller::encode(const QString &word) const
{
    if (m_utf8)
        return word.toStdString();
    QStringEncoder toDictionary(m_hunspell->get_dict_encoding().c_str());
    // An encoding Qt does not know falls back to Latin-1, as in decode.
    const QByteArray bytes = toDictionary.isValid() ? QByteArray(toDictionary(word)) : word.toLatin1();
    return bytes.toStdString();
}

QString HunspellSpeller::decode(const std::string &word) const
{
    if (m_utf8)
        return QString::fromStdString(word);
    QStringDecoder fromDictionary(m_hunspell->get_dict_encoding().c_str());
    const QByteArray bytes = QByteArray::fromStdString(word);
    return fromDictionary.isValid() ? QString(fromDictionary(bytes)) : QString::fromLatin1(bytes);
}

bool HunspellSpeller::accepts(const QString &word)
{
    return m_hunspell && m_hunspell->spell(encode(word));
}

QStringList HunspellSpeller::suggest(const QString &word)
{
    QStringList out;
    if (!m_hunspell)
        return out;
    for (const std::string &s : m_hunspell->suggest(encode(word)))
        out.append(decode(s));
    return out;
}

void HunspellSpeller::add(const QString &word)
{
    if (m_hunspell)
        m_hunspell->add(encode(word));
}

} // namespace spell
