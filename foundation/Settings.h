#pragma once
// The numbered settings: local ones of this workstation (table tPar of the settings
// file) and shared ones of every workstation (table CartPar of the main database).
// Values are texts; callers convert them. One number means different things in the
// two stores.
#include <QString>
#include <cstdint>
#include <vector>

#include "Variant.h"

// A setting's number and the default it is read with.
struct Setting {
  std::int16_t number;
  vb::Variant defaultValue;
};

// The local setting, trimmed; the default (as text) when it is missing, Null or blank.
// A number missing from a store that holds rows is written with its default.
QString ReadPar(std::int16_t number, const vb::Variant& defaultValue);
// Stores a local setting; an existing one updated with the empty text keeps one blank.
void SetPar(std::int16_t number, const QString& text);
// Several local settings at once, each as ReadPar reads it, in the order asked.
std::vector<QString> ReadPars(const std::vector<Setting>& settings);
// The shared setting as stored (not trimmed: a stored blank reads back as one blank).
QString ReadParTotal(std::int16_t number, const vb::Variant& defaultValue);
// Several shared settings at once, each as ReadParTotal reads it, in the order asked.
std::vector<QString> ReadParsTotal(const std::vector<Setting>& settings);
void SetParTotal(std::int16_t number, const QString& text);
// The same with its errors going to the caller: for an operation that stores shared
// settings together with rows of the main database, all in one write transaction.
void WriteParTotal(std::int16_t number, const QString& text);
// The same for a setting a window showed: written only when the worker changed it (`now`
// differs from `asRead`, the value the window read, as ReadParTotal with the default
// reads it), and only while it still holds asRead: one another workstation changed since
// is error 3197, nothing written. Inside the caller's posting; whether it wrote.
bool WriteChangedParTotal(std::int16_t number, const QString& defaultValue, const QString& asRead, const QString& now);

// The web exchange's stamp (SynhAdd, SynhUpd) for a row added or changed now: shared
// setting 30, the exchange's counter ("0" when missing or blank), plus one, so that
// the next exchange sends the row once.
std::int32_t SynhStamp();

// Creates this workstation's settings file (kind "mdb"; any other kind does nothing)
// in the program folder, leaves it open as SettingsDb and stores local setting 1, the
// main database's usual place.
void CreateParFile(const QString& kind);
// Opens this workstation's settings file as SettingsDb, held exclusively, or creates it
// on the workstation's first start; false when it is not open (CreateParFile has said why).
bool OpenParFile();
// The settings file's name in the program folder.
QString SettingsFilePath();

// The clearing of the database forgets the local settings above 94 and the shared ones
// above 17 and puts the label sheet's start code and caption back. Errors go to the
// caller.
void DeleteParsAbove94();
void ResetParTotal();
