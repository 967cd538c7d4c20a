#pragma once
#include <string>
#include <typeinfo>

// A class's name as written in the code ("TNameDataFile").
std::string ClassName(const std::type_info& type);

// The registration of a form of that window class under that name
// (platform/FormRegistry.h), for a message that asks for one.
std::string RegistrationExample(const std::string& windowClass, const std::string& name);
