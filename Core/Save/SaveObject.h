#pragma once

#include <string>
#include <string_view>

namespace Core
{

// Walks the fields of a save object, to read them from the store or to write them into it.
class SaveFields
{
public:
    virtual ~SaveFields() = default;
    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
};

// Anything kept by the save store. A type names its fields in Describe; a freshly constructed
// object holds the initial values used when nothing is stored yet.
class ISaveObject
{
public:
    virtual ~ISaveObject() = default;
    // Called before every save, so that an object can copy live state into its fields.
    virtual void Flush() {}
    virtual void Describe(SaveFields& fields) = 0;
};

class SimpleIntSave : public ISaveObject
{
public:
    int Value() const { return value; }
    void SetValue(int newValue) { value = newValue; }
    void Describe(SaveFields& fields) override { fields.Field("value", value); }

private:
    int value = 0;
};

class SimpleStringSave : public ISaveObject
{
public:
    const std::string& Value() const { return value; }
    void SetValue(std::string newValue) { value = std::move(newValue); }
    void Describe(SaveFields& fields) override { fields.Field("value", value); }

private:
    std::string value;
};

} // namespace Core
