#pragma once

#include <QString>

// The ids that "Vorenda.dat" lists and the data folder's file names carry. A cabinet's
// id names its data file "<id>.dat", so only the form the program makes is an id: 32
// hexadecimal digits, in lower case. The same digits in upper case are the same cabinet.
class StoredCabinetId
{
public:
    // The id that `text` stands for, or empty when it is none.
    static QString read(const QString& text);

    // The id under which the cabinet written as `written` (read as `id`) keeps its items:
    // when its data file lies in the data folder only under the id in other letters (as
    // written, or else in any case no open cabinet's file has), that file takes the id's
    // name. Where it cannot be renamed (a read-only configuration, a failed rename), the
    // cabinet keeps the id that names that file.
    static QString adoptDataFile(const QString& written, const QString& id);

    // The id of the cabinet whose data file is named `written`, while another cabinet
    // holds the same id in other letters: the file takes a new id's name. Where it
    // cannot be renamed, the id as written, unless `writtenIdOpen` says a cabinet holds
    // that too; then empty, and the file stays as it is.
    static QString renewDataFile(const QString& written, bool writtenIdOpen);
};
