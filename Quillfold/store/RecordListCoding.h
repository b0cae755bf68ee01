#pragma once

#include "foundation/Json.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <optional>

// Decoding the record lists of the stored document by the strict decoder. The lists can be long (a
// register of tens of thousands of contacts, campaigns of thousands of recipients each), so they
// are worked through in slices on the shared thread pool and joined in their order. The records
// are values that every slice only reads.

namespace kestrelay::recordlist {

// Enough slices to keep every core busy while the slices stay unequal in length.
inline QList<qsizetype> sliceStarts(qsizetype size, qsizetype &sliceSize)
{
    const qsizetype parts = qMax(1, QThread::idealThreadCount()) * 4;
    sliceSize = qMax<qsizetype>(1, (size + parts - 1) / parts);
    QList<qsizetype> starts;
    for (qsizetype begin = 0; begin < size; begin += sliceSize)
        starts.append(begin);
    return starts;
}

// Decodes every element of `array` with Record::fromJson. Throws the json::DecodeError of the
// first element that fails, its path starting with `key` and the element's index.
template<typename Record>
QList<Record> decode(const QJsonArray &array, const QString &key)
{
    struct Slice
    {
        QList<Record> records;
        std::optional<json::DecodeError> error;
    };
    qsizetype sliceSize = 0;
    const QList<qsizetype> starts = sliceStarts(array.size(), sliceSize);
    const auto decodeSlice = [&array, &key, sliceSize](qsizetype begin) {
        Slice slice;
        const qsizetype end = std::min(begin + sliceSize, array.size());
        slice.records.reserve(end - begin);
        for (qsizetype i = begin; i < end; ++i) {
            try {
                slice.records.append(Record::fromJson(json::objectElement(array.at(i))));
            } catch (const json::DecodeError &error) {
                slice.error = error.prefixed(key + u'[' + QString::number(i) + u']');
                break;
            }
        }
        return slice;
    };
    const QList<Slice> slices = QtConcurrent::blockingMapped<QList<Slice>>(starts, decodeSlice);
    QList<Record> records;
    records.reserve(array.size());
    for (const Slice &slice : slices) {
        if (slice.error)
            throw *slice.error;
        records.append(slice.records);
    }
    return records;
}

} // namespace kestrelay::recordlist
