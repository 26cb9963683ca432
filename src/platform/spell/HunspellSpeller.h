#pragma once
#include "platform/spell/Speller.h"

#include <memory>

class Hunspell;

namespace spell {

// The speller over Hunspell with a dictionary pair (.aff and .dic). Words go to the dictionary in
// its own encoding and suggestions come back from it.
class HunspellSpeller final : public Speller
{
public:
    // A missing pair leaves a speller that knows no word; loaded() tells which.
    HunspellSpeller(const QString &affixFile, const QString &dictionaryFile);
    ~HunspellSpeller() override;

    bool loaded() const { return m_hunspell != nullptr; }

    bool accepts(const QString &word) override;
    QStringList suggest(const QString &word) override;
    void add(const QString &word) override;

private:
    std::string encode(const QString &word) const;
    QString decode(const std::string &word) const;

    std::unique_ptr<Hunspell> m_hunspell;
    bool m_utf8 = true;
};

} // namespace spell
