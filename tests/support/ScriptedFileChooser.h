#pragma once

#include "views/components/FileChooser.h"

#include <QList>

namespace kestrelay::test {

// Answers each question with the next scripted path (none, or no answer left: the user cancelled)
// and keeps the requests, in order. Opens no dialog.
class ScriptedFileChooser : public FileChooser
{
public:
    std::optional<QString> saveFile(const Request &request) override { return answer(request); }
    std::optional<QString> openFile(const Request &request) override { return answer(request); }
    std::optional<QString> chooseFolder(const Request &request) override { return answer(request); }

    QList<std::optional<QString>> answers;
    QList<Request> requests;

private:
    std::optional<QString> answer(const Request &request)
    {
        requests.append(request);
        return answers.isEmpty() ? std::nullopt : answers.takeFirst();
    }
};

} // namespace kestrelay::test
