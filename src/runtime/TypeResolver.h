#pragma once
#include <memory>
#include <string>
#include <vector>

namespace runtime {

// Answers the text reader's questions about names read from a file: which classes it may create and which
// enumerations exist. Only names a resolver admits are ever turned into values, so a file can never make
// the program create a type outside the fixed, registered list.
class TypeResolver {
public:
    virtual ~TypeResolver() = default;
    // True when an instance of the class of that full dotted name may be created by the reader.
    virtual bool resolveClass(const std::string& name) const = 0;
    // The constructor names of the enumeration, in index order, or null when there is no such enumeration.
    virtual const std::vector<std::string>* resolveEnum(const std::string& name) const = 0;

    // A resolver that finds nothing.
    static std::shared_ptr<const TypeResolver> none();
    // The resolver new readers start with: the run-time type registry (classes of the ClassRegistry,
    // enumerations added with addEnum), unless another one was installed.
    static std::shared_ptr<const TypeResolver> runtimeDefault();
    static void setRuntimeDefault(std::shared_ptr<const TypeResolver> resolver);
    // Makes an enumeration known to the run-time registry, with its constructor names in index order.
    static void addEnum(const std::string& name, std::vector<std::string> constructors);
};

}  // namespace runtime
