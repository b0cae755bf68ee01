#pragma once

#include "platform/FileRevealer.h"

#include <QStringList>

namespace kestrelay::test {

// Keeps every path it was asked to show, in order, and shows nothing.
class RecordingFileRevealer : public FileRevealer
{
public:
    QCoro::Task<> reveal(QString filePath) override
    {
        revealed.append(filePath);
        co_return;
    }

    QStringList revealed;
};

} // namespace kestrelay::test
