/*
 * Loads notice characters from picture files, keeps them by id and passes on their double-clicks.
 * An id must go through Load before Characters is asked for it. The map owns the characters and
 * drops none before the Agent goes, so a reference from Characters holds until then.
 */
#include "platform/agent/Agent.h"

#include "platform/agent/Character.h"

#include <QDir>
#include <QImage>
#include <stdexcept>

// The pictures are compiled into this static library, and a linker keeps a resource object
// only when something names it: this does, once.
static void loadCharacterPictures()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function stands outside agent.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(characters);
        return true;
    }();
    (void)loaded;
}

namespace agent {

Agent::Agent(QObject *parent)
    : QObject(parent)
{
    loadCharacterPictures();
}

// Defined here, where Character is complete, as the unique_ptr map needs for deleting.
Agent::~Agent() = default;

void Agent::Load(const QString &characterID, const QString &fileName)
{
    if (isLoaded(characterID))
        throw std::runtime_error(QStringLiteral("The character %1 is loaded already.").arg(characterID).toStdString());
    const QString path = QDir(m_folder).filePath(fileName);
    const QImage picture(path);
    if (picture.isNull())
        throw std::runtime_error(QStringLiteral("Cannot read the character picture %1.").arg(path).toStdString());
    // Reached only with a readable picture, so a failed Load leaves the map unchanged.
    auto character = std::make_unique<Character>(characterID, picture);
    connect(character.get(), &Character::DblClick, this, &Agent::DblClick);
    m_characters.emplace(characterID, std::move(character));
}

Character &Agent::Characters(const QString &characterID) const
{
    const auto found = m_characters.find(characterID);
    if (found == m_characters.end())
        throw std::runtime_error(QStringLiteral("No character %1 is loaded.").arg(characterID).toStdString());
    return *found->second;
}

bool Agent::isLoaded(const QString &characterID) const
{
    return m_characters.count(characterID) > 0;
}

} // namespace agent
