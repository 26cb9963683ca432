#pragma once
#include <QObject>
#include <QString>
#include <memory>
#include <stdexcept>

// Speech dictation into the result editor. A recognition context is bound to the workstation's
// recogniser; its grammar, once the dictation topic is loaded, reports one recognised phrase per
// Recognition signal while it is active, always on the user-interface thread.
namespace dictation {

// A recogniser that cannot start (no model, no input device); what() is the text to show.
class Error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class Grammar
{
public:
    virtual ~Grammar() = default;
    // Loads the default dictation topic.
    virtual void DictationLoad() = 0;
    // Active: phrases are reported; inactive: none. Throws Error when listening cannot start.
    virtual void DictationSetState(bool active) = 0;
};

class RecoContext : public QObject
{
    Q_OBJECT
public:
    virtual std::unique_ptr<Grammar> CreateGrammar(int id) = 0;

Q_SIGNALS:
    void Recognition(const QString &phrase);
};

// Makes the recognition contexts: the real one listens to the default audio input; tests
// install their own.
class Recogniser
{
public:
    virtual ~Recogniser() = default;
    // Throws Error when no recogniser is available.
    virtual std::unique_ptr<RecoContext> createContext() = 0;
};

std::unique_ptr<RecoContext> createContext();
// Installs the recogniser createContext uses; nullptr goes back to the real one. Returns the one
// it replaces. The caller keeps ownership.
Recogniser *setRecogniser(Recogniser *recogniser);

} // namespace dictation
