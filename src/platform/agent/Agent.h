#pragma once
#include <QObject>
#include <QString>
#include <map>
#include <memory>

namespace agent {

class Character;

// The main window's notice characters, by id. Their pictures ship inside the program; a
// double-click on any of them is reported with the character's id.
class Agent : public QObject
{
    Q_OBJECT
public:
    // The folder of the program's own character pictures.
    static constexpr char ProgramCharacters[] = ":/agent";

    explicit Agent(QObject *parent = nullptr);
    ~Agent() override;

    // Where Load looks for pictures: the program's own unless a test points elsewhere.
    void setCharacterFolder(const QString &folder) { m_folder = folder; }
    // Loads a character from a picture in the character folder. Throws std::runtime_error when
    // the picture cannot be read or the id is loaded already.
    void Load(const QString &characterID, const QString &fileName);
    // The loaded character; throws std::runtime_error for an id that was never loaded.
    Character &Characters(const QString &characterID) const;
    bool isLoaded(const QString &characterID) const;

Q_SIGNALS:
    void DblClick(const QString &characterID);

private:
    QString m_folder = QString::fromLatin1(ProgramCharacters);
    std::map<QString, std::unique_ptr<Character>> m_characters;
};

} // namespace agent
