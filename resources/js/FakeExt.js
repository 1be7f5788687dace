// The small global environment the camera rule scripts are written against: the Ext object
// (namespaces, copying members between objects, type tests) and Array.prototype.remove.
// CreateGlobalNamespace is the engine's own native function. Errors in the arguments are printed,
// not thrown: a helper misused by a script leaves the script running.

var Ext = (function () {
    // Whether a helper of two objects got exactly two (null passes, as typeof says "object").
    function TakesTwoObjects(args, dst, src) {
        if (args.length !== 2) {
            print("ERROR: mismatched argument numbers");
            return false;
        }
        if (typeof dst !== "object") {
            print("ERROR: DstObj is not an object");
            return false;
        }
        if (typeof src !== "object") {
            print("ERROR: SrcObj is not an object");
            return false;
        }
        return true;
    }

    // Whether a type test got exactly one value.
    function TakesOne(args) {
        if (args.length !== 1) {
            print("ERROR: mismatched argument number");
            return false;
        }
        return true;
    }

    var ext = {
        namespace: function (strNamespacePath) {
            if (arguments.length !== 1) {
                print("ERROR: mismatched argument numbers");
                return;
            }
            if (typeof strNamespacePath !== "string") {
                print("ERROR: strNamespacePath is not a string");
                return;
            }
            CreateGlobalNamespace(strNamespacePath);
        },

        // Copies every enumerable member of src (its own and inherited ones) into dst.
        apply: function (dst, src) {
            if (!TakesTwoObjects(arguments, dst, src)) {
                return;
            }
            for (var name in src) {
                dst[name] = src[name];
            }
        },

        // Gives dst every member of src it lacks, and goes on into the members of src that are
        // objects, also where dst had the member already.
        applyIf: function (dst, src) {
            if (!TakesTwoObjects(arguments, dst, src)) {
                return;
            }
            for (var name in src) {
                if (dst[name] === undefined) {
                    dst[name] = src[name];
                }
                if (typeof src[name] === "object") {
                    ext.applyIf(dst[name], src[name]);
                }
            }
        },

        isEmpty: function (value) {
            if (!TakesOne(arguments)) {
                return false;
            }
            return value === undefined || value === null || value === "" ||
                (ext.isArray(value) && value.length === 0);
        },

        // A number that is not NaN, or anything the global isFinite takes for a finite number
        // (numeric strings, the empty string, null and booleans).
        isNumber: function (value) {
            if (!TakesOne(arguments)) {
                return false;
            }
            if (typeof value === "number") {
                return !isNaN(value);
            }
            return isFinite(value);
        },

        isArray: function (value) {
            if (!TakesOne(arguments)) {
                return false;
            }
            return Object.prototype.toString.call(value) === "[object Array]";
        }
    };
    return ext;
})();

// Removes the first element strictly equal to item and gives the array. Not enumerable, so that a
// for-in walk of an array or an Ext.apply from one never meets it.
Object.defineProperty(Array.prototype, "remove", {
    value: function (item) {
        var index = this.indexOf(item);
        if (index !== -1) {
            this.splice(index, 1);
        }
        return this;
    },
    enumerable: false,
    configurable: true,
    writable: true
});
